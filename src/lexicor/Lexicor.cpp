// The spelling dictionary library. Its exported functions arrive with the spelling checker.

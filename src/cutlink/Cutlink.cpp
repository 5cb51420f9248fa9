// The cutter configuration library. Its exported functions arrive with the cutter setup.

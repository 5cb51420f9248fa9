#pragma once
// The router's program-wide values: the tool heights (inches), which the cutting panel and its
// options set, and the pass being cut (from 1), which the cut sets before each pass. The cut
// engine reads them when it formats router moves and depth commands.

extern double RouterToolUpHeight;
extern double RouterToolDownHeight;
extern int RouterPassNumber;

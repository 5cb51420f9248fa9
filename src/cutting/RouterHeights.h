#pragma once
// The router's tool heights of the program (inches): the cutting panel and its options set
// them, the cut reads them when it formats router moves.

extern double RouterToolUpHeight;
extern double RouterToolDownHeight;

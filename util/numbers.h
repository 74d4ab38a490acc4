// Number readings of texts that give the same result on every platform and never overflow.
#pragma once

// Reads one decimal integer from the start of text as the conversion "%d" does: leading
// white space, an optional sign, then decimal digits up to the first other character.
// A number outside the signed 32-bit range saturates to its nearer bound. Returns false,
// and stores 0, when no digit follows; a null text reads as no number.
bool ReadLeadingDecimal(const char* text, int* value);

// The colour channel a setting gives: the "%d" number at its start (ReadLeadingDecimal), of
// which the low 8 bits are kept, so "99999999999" gives 255 and "-99999999999" gives 0.
int ColourChannel(const char* text);

// Reads the number at the start of text as strtod does (leading blanks, decimal or
// hexadecimal, exponent, inf, nan) and cuts any fraction off toward zero. A text that does
// not begin with a number, and nan, read as 0; values beyond the signed 32-bit range
// saturate.
int ReadLeadingNumberTruncated(const char* text);

// value cut toward zero; nan reads as 0 and values beyond the signed 32-bit range saturate.
int TruncateToInt(double value);

// The C library's arc tangents, linked into the program: msvcrt.dll's own
// differ from one Windows to the next and with the processor's features.
// These are the x87's, at its 64-bit significand, rounded once to a double.
#include <cmath>

extern "C" {

double atan(double x) {
    long double r;
    asm("fpatan" : "=t"(r) : "0"(1.0L), "u"((long double)x) : "st(1)");
    return double(r);
}

double atan2(double y, double x) {
    long double r;
    asm("fpatan" : "=t"(r) : "0"((long double)x), "u"((long double)y) : "st(1)");
    return double(r);
}
}

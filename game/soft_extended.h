// x87 extended arithmetic in software, for targets whose long double is not
// the x87's (WebAssembly's is IEEE binary128): a value with a 64-bit
// significand, every operation rounded to nearest-even once, as the x87 does.
// Each operation is done in the wider binary128 type Q and its result
// rounded to 64 bits; the exact error of the Q operation breaks a tie that Q's
// own rounding made, so the two roundings never differ from a single one.
#pragma once

#include "game/layer.h"

#include <cstring>
#include <type_traits>

namespace soft {

template <class T>
concept Arithmetic = std::is_arithmetic_v<T>;

template <class Q>
class Extended {
    static_assert(sizeof(Q) == 16, "Q must be IEEE binary128");
    using Bits = unsigned __int128;
    static constexpr int kDropped = 112 - 63;  // fraction bits of Q below a 64-bit significand

public:
    Extended() = default;
    // Any arithmetic value, rounded to a 64-bit significand (exact for float, double and int).
    template <Arithmetic T>
    Extended(T value) : q_(round(Q(value), 0)) {}

    // Stores into a float (or any arithmetic type, explicitly), rounding once.
    operator float() const { return float(q_); }
    template <Arithmetic T>
    explicit operator T() const {
        return T(q_);
    }

    friend Extended operator-(Extended a) { return from(-a.q_); }
    friend Extended operator+(Extended a, Extended b) {
        const Q s = a.q_ + b.q_;
        return from(s, sign(sum_error(a.q_, b.q_, s)));
    }
    friend Extended operator-(Extended a, Extended b) { return a + -b; }
    friend Extended operator*(Extended a, Extended b) {
        const Q p = a.q_ * b.q_;
        return from(p, sign(product_error(a.q_, b.q_, p)));
    }
    friend Extended operator/(Extended a, Extended b) {
        const Q q = a.q_ / b.q_;
        // a − q·b, exactly in sign: q·b = p + e, and a − p is exact (p is within a factor 2 of a).
        const Q p = q * b.q_;
        const Q rest = (a.q_ - p) - product_error(q, b.q_, p);
        return from(q, sign(rest) * sign(b.q_));
    }
    friend bool operator==(Extended a, Extended b) { return a.q_ == b.q_; }
    friend bool operator<(Extended a, Extended b) { return a.q_ < b.q_; }
    friend bool operator>(Extended a, Extended b) { return b < a; }
    friend bool operator<=(Extended a, Extended b) { return a.q_ <= b.q_; }
    friend bool operator>=(Extended a, Extended b) { return b <= a; }

    // An arithmetic operand on either side is widened first, as the x87 loads it.
    template <Arithmetic T>
    friend Extended operator+(Extended a, T b) {
        return a + Extended(b);
    }
    template <Arithmetic T>
    friend Extended operator+(T a, Extended b) {
        return Extended(a) + b;
    }
    template <Arithmetic T>
    friend Extended operator-(Extended a, T b) {
        return a - Extended(b);
    }
    template <Arithmetic T>
    friend Extended operator-(T a, Extended b) {
        return Extended(a) - b;
    }
    template <Arithmetic T>
    friend Extended operator*(Extended a, T b) {
        return a * Extended(b);
    }
    template <Arithmetic T>
    friend Extended operator*(T a, Extended b) {
        return Extended(a) * b;
    }
    template <Arithmetic T>
    friend Extended operator/(Extended a, T b) {
        return a / Extended(b);
    }
    template <Arithmetic T>
    friend Extended operator/(T a, Extended b) {
        return Extended(a) / b;
    }
    template <Arithmetic T>
    friend bool operator==(Extended a, T b) {
        return a == Extended(b);
    }
    template <Arithmetic T>
    friend bool operator<(Extended a, T b) {
        return a < Extended(b);
    }
    template <Arithmetic T>
    friend bool operator<(T a, Extended b) {
        return Extended(a) < b;
    }
    template <Arithmetic T>
    friend bool operator>(Extended a, T b) {
        return Extended(b) < a;
    }
    template <Arithmetic T>
    friend bool operator>(T a, Extended b) {
        return b < Extended(a);
    }
    template <Arithmetic T>
    friend bool operator<=(Extended a, T b) {
        return a <= Extended(b);
    }
    template <Arithmetic T>
    friend bool operator>=(Extended a, T b) {
        return a >= Extended(b);
    }

    Extended& operator+=(Extended b) { return *this = *this + b; }
    Extended& operator-=(Extended b) { return *this = *this - b; }
    Extended& operator*=(Extended b) { return *this = *this * b; }
    Extended& operator/=(Extended b) { return *this = *this / b; }

private:
    static Extended from(Q q, int error_sign = 0) {
        Extended e;
        e.q_ = round(q, error_sign);
        return e;
    }

    static int sign(Q q) { return q > 0 ? 1 : q < 0 ? -1 : 0; }

    // The exact error of s = a + b (Knuth's two-sum).
    static Q sum_error(Q a, Q b, Q s) {
        const Q bb = s - a;
        return (a - (s - bb)) + (b - bb);
    }

    // The exact error of p = a · b (Dekker's product on Veltkamp halves).
    static Q product_error(Q a, Q b, Q p) {
        Q ah, al, bh, bl;
        split(a, ah, al);
        split(b, bh, bl);
        return al * bl - (((p - ah * bh) - al * bh) - ah * bl);
    }

    static void split(Q a, Q& hi, Q& lo) {
        const Q c = (Q(1ull << 57) + 1) * a;
        hi = c - (c - a);
        lo = a - hi;
    }

    // Rounds q to a 64-bit significand, to nearest-even; `error_sign` is the
    // sign of (exact result − q) and decides a q that lies on a tie.
    static Q round(Q q, int error_sign) {
        Bits bits;
        std::memcpy(&bits, &q, sizeof bits);
        constexpr Bits kOne = Bits(1) << kDropped;
        constexpr Bits kHalf = kOne >> 1;
        const Bits low = bits & (kOne - 1);
        bits -= low;
        const bool odd = (bits & kOne) != 0;
        const bool tie_up = error_sign != 0 ? (error_sign > 0) != (q < 0) : odd;
        if (low > kHalf || (low == kHalf && tie_up)) bits += kOne;
        std::memcpy(&q, &bits, sizeof q);
        return q;
    }

    Q q_{};
};

}  // namespace soft

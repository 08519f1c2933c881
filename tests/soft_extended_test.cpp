// The software extended type against the x87's own long double: the same
// bits for every operation, ties and their near misses included.
#include "game/soft_extended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

namespace {

using Soft = soft::Extended<__float128>;
using Hard = long double;

Hard hard(Soft s) { return static_cast<Hard>(s); }

// The same value, bit for bit (so 0 and -0 differ, and a NaN equals a NaN).
::testing::AssertionResult same(Hard expected, Hard actual) {
    if (std::memcmp(&expected, &actual, 10) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hexfloat << "expected " << expected << ", got " << actual;
}

enum class Op { add, sub, mul, div };

template <class T>
T apply(Op op, T a, T b) {
    switch (op) {
    case Op::add:
        return a + b;
    case Op::sub:
        return a - b;
    case Op::mul:
        return a * b;
    case Op::div:
        return a / b;
    }
    return a;
}

// Builds a long double with a full 64-bit significand from its parts.
Hard make(std::uint64_t significand, int exponent) { return std::ldexp(Hard(significand), exponent); }

// The same value as a soft operand, exactly: a double and the few bits it missed.
Soft soft_of(Hard h) {
    const double high = double(h), rest = double(h - high);
    return rest == 0 ? Soft(high) : Soft(high) + Soft(rest);
}

struct Case {
    const char* what;
    Op op;
    Hard a, b;
};

TEST(SoftExtended, RoundsTiesAndNearTiesAsTheX87) {
    const Hard one = 1, ulp = std::ldexp(one, -63);
    const Case cases[] = {
        {"tie to even, down", Op::add, one, std::ldexp(one, -64)},
        {"tie to even, up", Op::add, one + ulp, std::ldexp(one, -64)},
        {"just above a tie: binary128 alone rounds onto it", Op::add, one,
         std::ldexp(one, -64) + std::ldexp(one, -120)},
        {"just below a tie", Op::sub, one + std::ldexp(one, -62), std::ldexp(one, -64) + std::ldexp(one, -120)},
        {"negative, just past a tie", Op::add, -one, -(std::ldexp(one, -64) + std::ldexp(one, -121))},
        {"product past a tie", Op::mul, make(0xFFFFFFFFFFFFFFFFull, -64), make(0xFFFFFFFFFFFFFFFFull, -64)},
        {"product of 64-bit significands", Op::mul, make(0x8000000000000001ull, -63), make(0xC000000000000001ull, -63)},
        {"quotient of a third", Op::div, 1, 3},
        {"quotient near a tie", Op::div, make(0x8000000000000003ull, -63), make(0xFFFFFFFFFFFFFFFDull, -63)},
        {"cancellation", Op::sub, make(0x8000000000000001ull, -63), one},
        {"division by zero", Op::div, 1, 0},
        {"zero by zero", Op::div, 0, 0},
        {"negative zero", Op::mul, -0.0L, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(same(apply(c.op, c.a, c.b), hard(apply(c.op, soft_of(c.a), soft_of(c.b)))));
    }
}

// The values the game computes with: floats and doubles widened, small
// integers, and the results of earlier operations on them.
TEST(SoftExtended, AgreesWithTheX87OnChainsOfGameLikeValues) {
    std::mt19937_64 random(20260101);
    std::uniform_real_distribution<double> spread(-700.0, 700.0);
    std::uniform_int_distribution<int> pick(0, 3);
    int mismatches = 0;
    for (int chain = 0; chain < 2000; ++chain) {
        Hard h = float(spread(random));
        Soft s = float(h);
        for (int step = 0; step < 40; ++step) {
            const double operand = pick(random) == 0 ? double(float(spread(random))) : spread(random);
            if (operand == 0) continue;
            const Op op = Op(pick(random));
            h = apply(op, h, Hard(operand));
            s = apply(op, s, Soft(operand));
            if (!same(h, hard(s))) ++mismatches;
            EXPECT_EQ(float(h), float(s));
            EXPECT_EQ(int(h), int(s));
            EXPECT_EQ(h < operand, s < operand);
            if (!(std::fabs(h) < 1e6L)) break;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(SoftExtended, ConvertsAndComparesAsTheX87) {
    const Soft third = Soft(1.0) / Soft(3.0);
    EXPECT_EQ(float(third), float(1.0L / 3.0L));
    EXPECT_EQ(double(third), double(1.0L / 3.0L));
    EXPECT_EQ(static_cast<short>(Soft(-7.9) / Soft(2.0)), short(-3));
    EXPECT_EQ(int(Soft(2.5f) * 2.0), 5);
    EXPECT_TRUE(Soft(2.0) + 19.0 < 21.5);
    EXPECT_TRUE(20.0 > Soft(19.5f));
    EXPECT_FALSE(Soft(0.0) / Soft(0.0) == Soft(0.0) / Soft(0.0));
}

}  // namespace

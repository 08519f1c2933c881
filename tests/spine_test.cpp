#include "flow/flow.h"
#include "harness.h"
#include "runtime.h"

namespace {

using Spine = Headless;

TEST_F(Spine, QuitsWithStatusZeroOnN) {
    screen.key_at(0, ' ');   // leaves the title
    screen.key_at(1000, 'n');
    auto out = run(tarvune::main);
    EXPECT_FALSE(out.starved);
    EXPECT_EQ(out.status, 0);
    EXPECT_FALSE(screen.is_open());
}

}  // namespace

// The laughing face, drawn inside a ball at its current centre in the
// current colour. The same call in colour 0 wipes it.
#include "game/effects/laugh.h"

#include "game/balls/balls.h"
#include "game/effects/effects.h"
#include "game/extended.h"
#include "platform/graphics.h"

namespace {

// A coordinate becomes a pixel by truncation toward zero.
int px(ext v) { return static_cast<int>(v); }

void eyes(ext x, ext y, ext r) {
    ellipse(px(x - r / 2.5), px(y - r / 4.0), 0, 360, px(r / 3.0), px(r / 6.0));
    ellipse(px(x - r / 2.5), px(y - r / 4.0), 0, 360, px(r / 10.0), px(r / 7.0));
    ellipse(px(x + r / 2.5), px(y - r / 4.0), 0, 360, px(r / 3.0), px(r / 6.0));
    ellipse(px(x + r / 2.5), px(y - r / 4.0), 0, 360, px(r / 10.0), px(r / 7.0));
}

// Slanting, high at the outside.
void brows(ext x, ext y, ext r) {
    line(px(x - r * 0.7), px(y - r * 0.6), px(x - r * 0.1), px(y - r * 0.4));
    line(px(x + r * 0.7), px(y - r * 0.6), px(x + r * 0.1), px(y - r * 0.4));
}

void grin(ext x, const mouth& m) {
    const ext h1 = m.h1, h2 = m.h2, h3 = m.h3, m1 = m.m1, m2 = m.m2, m3 = m.m3;
    line(px(x - m1), px(h1), px(x - m1 + m2), px(h2));
    line(px(x - m1 + m2), px(h2), px(x + m1 - m2), px(h2));
    line(px(x + m1 - m2), px(h2), px(x + m1), px(h1));
    line(px(x - m3 - m2 * 2.0), px(h2), px(x - m3 - m2), px(h3));
    line(px(x - m3 - m2), px(h3), px(x - m3), px(h2));
    line(px(x + m3), px(h2), px(x + m3 + m2), px(h3));
    line(px(x + m3 + m2), px(h3), px(x + m3 + m2 * 2.0), px(h2));
}

}  // namespace

mouth mouthof(float y, float r) {
    mouth m;
    m.h1 = ext(y) + ext(r) * (1.0 / 9.0);
    m.h2 = ext(m.h1) + ext(r) * (1.0 / 6.0);
    m.h3 = ext(m.h2) + ext(r) * 0.5;
    m.m1 = ext(r) * 0.75;
    m.m2 = ext(r) * (1.0 / 9.0);
    m.m3 = ext(r) * 0.25;
    return m;
}

int laugh(ball* t) {
    const float x = t->x, y = t->y, r = t->rad;
    const mouth m = mouthof(y, r);
    eyes(x, y, r);
    brows(x, y, r);
    grin(x, m);
    return 0;
}

// Scoring, power and lives.
#include "gift/gift.h"

void lookgift() {}

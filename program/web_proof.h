// What the page's two programs share of the best ten: a stored demo's text
// read, and a proof as the prover's worker answers it.
#pragma once

#include "program/layer.h"

#include <optional>
#include <string>

#include "platform/demo/demo.h"
#include "program/scores/scores.h"

namespace page {

// The demo in a stored `text` (empty: none is stored); nullopt with why not.
std::optional<demo::Demo> stored_demo(const std::string& text, std::string& why);

// A proof as one line: points, ticks, the device call its game began at,
// and why it does not verify (nothing when it does); and read back.
std::string proof_answer(const scores::Proof& proof);
scores::Proof proof_of(const std::string& answer);

}  // namespace page

// A demo: what came into one run of the game from outside (keys, quits, the
// clock's seconds), each at the device call it came at, with a hash of the
// screen at every delay. Its file is text, one line a record (see docs/demo-format.md).
#pragma once

#include "platform/backend_layer.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"

namespace demo {

// The format this program writes; it reads every version up to this one.
// Version 2 hashes the screen word by word, where version 1 hashed tiles,
// may leave checkpoints out, and is written as the run goes: a file that
// stops before its end record is a recording cut short, read up to its last
// whole line.
constexpr int kFormatVersion = 2;
// The largest file a reader accepts, and the largest number in one.
constexpr std::size_t kMaxFileSize = 16u << 20;
constexpr std::uint64_t kMaxNumber = std::uint64_t(1) << 62;
// The longest run a proof follows (docs/demo-format.md says why no real run
// comes near it): so many delays, and so many device calls in all. A file
// cannot make a replay go further, so every proof ends within seconds.
constexpr std::uint64_t kMaxDelays = std::uint64_t(1) << 20;
constexpr std::uint64_t kMaxCalls = std::uint64_t(1) << 27;

enum class Kind : std::uint8_t {
    key,         // a keystroke: `value` the ascii code, `scan` the scan code
    text,        // a typed character: `value` its code point
    quit,        // the window closed or the process was told to stop
    clock,       // the clock's seconds read: `value`
    checkpoint,  // a delay began: `value` the short hash of the screen
};

struct Event {
    Kind kind;
    std::uint8_t scan = 0;
    std::uint64_t call = 0;   // the device's call count when it happened
    std::uint64_t value = 0;  // see Kind
    std::uint64_t ms = 0;     // input only: milliseconds since the recording began
};

struct Demo {
    int version = kFormatVersion;  // of the file, which says how the screen is hashed
    std::string program;           // the program that recorded it, with its version
    std::vector<Event> events;
    std::uint64_t end_call = 0;  // the device's call count when the run ended
    int status = 0;              // the run's exit status
    std::uint64_t final_hash = 0;
    // Checkpoints only at some delays (none in a compact demo): a delay
    // without one is no departure, and the final screen still is compared.
    bool sparse = false;
    // The run stopped before its end was written (the process was killed,
    // the display lost): `end_call` is the last record's, nothing else of
    // the end is known.
    bool cut_short = false;
};

// A demo's text made a line at a time, as a run goes; write() is all of
// them at once.
class Writer {
public:
    // The magic and program lines (and the sparse one).
    std::string begin(std::string_view program, int version = kFormatVersion, bool sparse = false);
    std::string record(const Event& e);
    // The end record, with the checksum of every line before it.
    std::string end(std::uint64_t call, int status, std::uint64_t final_hash);

private:
    std::string counted(std::string text);
    std::uint32_t crc_ = 0;
};

// `demo` without its checkpoints, as small as it goes: what a link carries.
// Version 1 has no such form: a version 1 demo comes back whole.
Demo compact(Demo demo);

// The demo as file text.
std::string write(const Demo& demo);
// The demo in `text`; nullopt with one message naming what is wrong and the
// line it is on. Any bytes at all may come in: a reader of untrusted files.
// A device call past the longest run a proof follows is refused.
std::optional<Demo> read(std::string_view text, std::string& error);

// A hash of a whole framebuffer, as the demo format `version` has it, and
// the short form a checkpoint keeps.
std::uint64_t frame_hash(const std::uint8_t* pixels, int version = kFormatVersion);

// The same hash, kept up to date from the rectangles each frame changed:
// only the strips (16 pixels of a row) they touch are looked at again.
class ScreenHash {
public:
    explicit ScreenHash(int version = kFormatVersion) : version_(version) {}

    static constexpr std::size_t kTile = 64;                       // pixels of a row that version 1 hashes together
    static constexpr std::size_t kTiles = device::kWidth / kTile;  // a row's

    // Pixels in `rects` changed since the hash was last taken.
    void changed(std::span<const device::Rect> rects);
    // The framebuffer's hash, for `pixels` whose changes were all told.
    std::uint64_t of(const std::uint8_t* pixels);

private:
    static constexpr std::size_t kStrip = 16;
    static constexpr std::size_t kStrips = device::kWidth / kStrip;  // a row's
    static constexpr std::size_t kWords = device::kWidth * device::kHeight / 8;
    static_assert(kStrips <= 64 && kTile % kStrip == 0 && kStrip % 8 == 0 && kWords <= 65536);
    std::uint64_t tiles_of(const std::uint8_t* pixels);
    std::uint64_t words_of(const std::uint8_t* pixels);

    int version_;
    std::uint64_t sum_ = 0;  // version 2: the words' hashes added up
    std::array<std::uint64_t, kTiles * device::kHeight> tiles_{};
    // The pixels as last hashed: a strip told as changed may not be.
    std::vector<std::uint8_t> hashed_ = std::vector<std::uint8_t>(device::kWidth * device::kHeight);
    std::array<std::uint64_t, device::kHeight> rows_{};
    // The fold over the rows before each row, and over them all last.
    std::array<std::uint64_t, device::kHeight + 1> folded_{};
    // The tiles and rows to hash again, found before any is hashed.
    std::array<std::uint16_t, kTiles * device::kHeight> todo_tiles_;
    std::array<std::uint16_t, device::kHeight> todo_rows_;
    // Version 2: each word's hash as last hashed, and the strips and words
    // that differ from those hashed, found before any is hashed.
    std::vector<std::uint64_t> word_hashes_ = std::vector<std::uint64_t>(kWords);
    std::vector<std::uint16_t> todo_strips_ = std::vector<std::uint16_t>(kWords / (kStrip / 8));
    std::vector<std::uint16_t> todo_words_ = std::vector<std::uint16_t>(kWords);
    bool fresh_ = true;  // nothing hashed yet
    // Each row's strips to look at again, a bit a strip; all of them at first.
    std::array<std::uint64_t, device::kHeight> stale_ = all_stale();
    static std::array<std::uint64_t, device::kHeight> all_stale() {
        std::array<std::uint64_t, device::kHeight> all;
        all.fill(~std::uint64_t(0) >> (64 - kStrips));
        return all;
    }
};
inline std::uint32_t short_hash(std::uint64_t hash) { return std::uint32_t(hash ^ (hash >> 32)); }

}  // namespace demo

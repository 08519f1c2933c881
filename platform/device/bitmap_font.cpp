#include "platform/device/bitmap_font.h"

#if TARVUNE_ZLIB
#include <zlib.h>
#endif

#include <algorithm>
#include <new>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/device/builtin_glyphs.h"
#include "platform/device/cp437.h"
#include "platform/io/small_file.h"

namespace device {
namespace {

// A console font is a few kilobytes, stored or unpacked; anything much
// larger is not one.
constexpr std::size_t kMaxFileSize = 1 << 20;
constexpr char kNoMemory[] = "no memory for the 8x8 font";

#if TARVUNE_ZLIB
// A gzip stream being unpacked; ended on every way out.
struct Inflater {
    z_stream z{};
    bool started = inflateInit2(&z, 16 + MAX_WBITS) == Z_OK;
    ~Inflater() {
        if (started) inflateEnd(&z);
    }
};
#endif

// The file as stored: gzip, or plain PSF. Unpacked a chunk at a time, so
// that what is kept is what the file holds, up to the limit. Without zlib
// (the WebAssembly build), plain PSF only.
bool gunzip(std::string_view in, std::vector<std::uint8_t>& out) {
    if (in.size() < 2 || std::uint8_t(in[0]) != 0x1F || std::uint8_t(in[1]) != 0x8B) {
        out.assign(in.begin(), in.end());
        return true;
    }
#if TARVUNE_ZLIB
    Inflater inflater;
    if (!inflater.started) return false;
    z_stream& z = inflater.z;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = uInt(in.size());
    out.clear();
    std::uint8_t chunk[16384];
    int result;
    do {
        z.next_out = chunk;
        z.avail_out = sizeof chunk;
        result = inflate(&z, Z_NO_FLUSH);
        out.insert(out.end(), chunk, chunk + (sizeof chunk - z.avail_out));
    } while (result == Z_OK && out.size() <= kMaxFileSize);
    return result == Z_STREAM_END && out.size() <= kMaxFileSize;
#else
    return false;
#endif
}

// Maps Unicode code points to glyph numbers from the table after the glyphs.
std::unordered_map<char32_t, int> unicode_table(const std::vector<std::uint8_t>& data, std::size_t pos,
                                                int glyph_count) {
    std::unordered_map<char32_t, int> map;
    int glyph = 0;
    bool in_sequence = false;
    for (; pos + 1 < data.size() && glyph < glyph_count; pos += 2) {
        char32_t u = data[pos] | (data[pos + 1] << 8);
        if (u == 0xFFFF) {
            ++glyph;
            in_sequence = false;
        } else if (u == 0xFFFE) {
            in_sequence = true;
        } else if (!in_sequence) {
            map.emplace(u, glyph);
        }
    }
    return map;
}

void copy_glyph(const std::vector<std::uint8_t>& data, int glyph, BitmapGlyph& to) {
    std::copy_n(&data[4 + std::size_t(glyph) * 8], 8, to.begin());
}

// The glyph number of `code` in a font with a Unicode table, or -1.
int table_glyph(const std::unordered_map<char32_t, int>& table, unsigned char code) {
    if (code == 0) return -1;  // NUL draws nothing
    for (char32_t point : cp437_glyph_code_points(code)) {
        auto it = table.find(point);
        if (it != table.end()) return it->second;
    }
    return -1;
}

// The lookalike pairs `font` draws with one glyph.
void find_confused(BitmapFont& font) {
    for (const auto& pair : cp437_lookalikes()) {
        const BitmapGlyph& glyph = font.glyphs[pair[0]];
        if (glyph == font.glyphs[pair[1]] && glyph != BitmapGlyph{}) font.confused.push_back(pair);
    }
}

}  // namespace

bool parse_bitmap_font(BitmapFont& font, std::string_view bytes, std::string& why) {
    std::vector<std::uint8_t> data;
    if (!gunzip(bytes, data)) {
        why = "a damaged or oversized compressed font";
        return false;
    }
    if (data.size() < 4 || data[0] != 0x36 || data[1] != 0x04 || data[3] != 8) {
        why = "not an 8x8 PSF font";
        return false;
    }
    const int glyph_count = (data[2] & 1) ? 512 : 256;
    const bool has_table = data[2] & 2;
    const std::size_t glyph_bytes = std::size_t(glyph_count) * 8;
    if (data.size() < 4 + glyph_bytes) {
        why = "a truncated font";
        return false;
    }
    std::unordered_map<char32_t, int> table;
    if (has_table) table = unicode_table(data, 4 + glyph_bytes, glyph_count);

    BitmapFont parsed;
    for (int code = 0; code < 256; ++code) {
        const auto c = static_cast<unsigned char>(code);
        if (!has_table) {  // the glyphs are in code page order
            copy_glyph(data, code, parsed.glyphs[c]);
        } else if (const BitmapGlyph* own = builtin_glyph(c)) {
            parsed.glyphs[c] = *own;
        } else if (const int glyph = table_glyph(table, c); glyph >= 0) {
            copy_glyph(data, glyph, parsed.glyphs[c]);
        } else if (c != 0 && c != ' ' && c != 255) {  // those three are blank anyway
            parsed.missing.push_back(c);
        }
    }
    find_confused(parsed);
    parsed.loaded = true;
    font = std::move(parsed);
    return true;
}

bool load_bitmap_font(BitmapFont& font, const std::string& file, std::string& why) {
    try {
        std::string bytes;
        if (std::string reason; !io::read_file(file, kMaxFileSize, bytes, reason)) {
            why = "cannot read the 8x8 font file " + file;
            return false;
        }
        if (parse_bitmap_font(font, bytes, why)) return true;
        why += ": " + file;
    } catch (const std::bad_alloc&) {
        // Even the reason may not fit in what memory is left.
        why.clear();
        if (why.capacity() >= sizeof kNoMemory) why = kNoMemory;
    }
    return false;
}

}  // namespace device

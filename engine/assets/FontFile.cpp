/*
 * Walks the bytes of a TrueType font and stops at the first thing the rasteriser could not read.
 * Run first gathers the table directory into _tables, then takes the glyph count and the size
 * limit from the header tables, because the later checks compare against both. Reads go through
 * Span, whose bounds test calls Fail, so the checks carry no error codes: the exception unwinds to
 * FontFileProblem, which returns its text. Glyph outlines, the character map and the optional
 * kerning tables are then followed offset by offset. Nothing is copied out of the file but
 * numbers; spans point into the caller's bytes.
 */
#include "engine/assets/FontFile.h"

#include <fmt/format.h>
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace Engine {

namespace {

// Thrown inside the check only; FontFileProblem turns it into its result.
struct Problem {
    std::string text;
};

// Being noreturn lets callers go on as if the failed case were gone, as Table does when it
// dereferences a pointer it has just tested.
[[noreturn]] void Fail(std::string text) {
    throw Problem{std::move(text)};
}

// A range of the file; every read is checked against it.
struct Span {
    // Borrowed, not owned: the bytes must outlive the span and every span cut from it.
    const unsigned char* data = nullptr;
    std::size_t size = 0;

    void Need(std::size_t at, std::size_t count, const char* what) const {
        // The position is tested first so that size - at cannot wrap, and the count is compared
        // with what is left so that at + count cannot overflow. With size 10, at 8 and count 4, 4
        // > 2 fails; at 10 with count 0 passes.
        if (at > size || count > size - at) Fail(fmt::format("the {} runs past the end of its table", what));
    }
    std::uint8_t U8(std::size_t at, const char* what) const {
        Need(at, 1, what);
        return data[at];
    }
    std::uint16_t U16(std::size_t at, const char* what) const {
        Need(at, 2, what);
        // Font numbers are big-endian: the bytes 01 02 give 0x0102, or 258.
        return static_cast<std::uint16_t>(data[at] << 8 | data[at + 1]);
    }
    std::int16_t S16(std::size_t at, const char* what) const {
        return static_cast<std::int16_t>(U16(at, what));
    }
    std::uint32_t U32(std::size_t at, const char* what) const {
        Need(at, 4, what);
        // Widened to 32 unsigned bits before the shift; as an int, a first byte of 0x80 or more
        // would be shifted into the sign bit.
        return std::uint32_t{data[at]} << 24 | std::uint32_t{data[at + 1]} << 16 |
               std::uint32_t{data[at + 2]} << 8 | data[at + 3];
    }
    Span Sub(std::size_t at, std::size_t count, const char* what) const {
        Need(at, count, what);
        return {data + at, count};
    }
    // Everything from `at` to the end. For a position past the end it asks for one byte, which
    // makes Need fail; a position exactly at the end gives an empty span, whose first read fails
    // instead.
    Span From(std::size_t at, const char* what) const { return Sub(at, at <= size ? size - at : 1, what); }
};

class FontCheck {
public:
    explicit FontCheck(Span file) : _file(file) {}

    // The order matters: _numGlyphs and _largestGlyph must be set before the metrics, glyph and
    // character map checks use them, and the directory must be read before any table is looked up.
    void Run() {
        ReadDirectory();
        const Span head = Table("head", 54);
        const Span maxp = Table("maxp", 6);
        const Span hhea = Table("hhea", 36);
        _numGlyphs = maxp.U16(4, "glyph count");
        if (_numGlyphs == 0) Fail("the font has no glyphs");
        const int unitsPerEm = head.U16(18, "units per em");
        if (unitsPerEm < 16 || unitsPerEm > 16384)
            Fail(fmt::format("units per em of {} is out of range", unitsPerEm));
        // The descent is normally negative, so subtracting it adds: 1900 - (-500) is 2400 units.
        // The limit below is then 38400 units for either side of a glyph's box.
        const int lineUnits = hhea.S16(4, "ascent") - hhea.S16(6, "descent");
        if (lineUnits <= 0) Fail("the line height (ascent - descent) is not positive");
        _largestGlyph = 16 * lineUnits;
        // A least size of 0 only asks that the table exists; how long it must be depends on
        // counts, which the check itself applies.
        CheckMetrics(hhea, Table("hmtx", 0));
        CheckGlyphs(head.U16(50, "location format"), Table("loca", 0), Table("glyf", 0));
        CheckCharacterMap(Table("cmap", 4));
        if (const Span* kern = Optional("kern")) CheckKerning(*kern);
        if (const Span* gpos = Optional("GPOS")) CheckPositioning(*gpos);
    }

private:
    struct Entry {
        std::uint32_t tag;
        Span span;
    };

    // Packs four characters as the file stores them, so "head" becomes 0x68656164. The name must
    // have four readable characters. Going through unsigned char keeps a negative char from
    // spreading its sign over the higher bytes.
    static std::uint32_t Tag(const char* name) {
        return std::uint32_t(static_cast<unsigned char>(name[0])) << 24 |
               std::uint32_t(static_cast<unsigned char>(name[1])) << 16 |
               std::uint32_t(static_cast<unsigned char>(name[2])) << 8 | static_cast<unsigned char>(name[3]);
    }

    void ReadDirectory() {
        const std::uint32_t version = _file.U32(0, "file header");
        if (version != 0x00010000 && version != Tag("true") && version != Tag("1\0\0\0"))
            Fail("it is not a TrueType font (an outline font of another kind, or no font at all)");
        const int count = _file.U16(4, "table directory");
        // The header takes 12 bytes and each record 16, so ten tables need bytes 12 to 171.
        // Checked once here, before the records are walked.
        _file.Need(12, 16u * static_cast<unsigned>(count), "table directory");
        for (int i = 0; i < count; ++i) {
            const std::size_t at = 12 + 16 * static_cast<std::size_t>(i);
            const std::uint32_t offset = _file.U32(at + 8, "table directory");
            const std::uint32_t length = _file.U32(at + 12, "table directory");
            const std::uint32_t tag = _file.U32(at, "table directory");
            // Offset first, then length against the remainder, so that two large 32-bit values
            // cannot wrap into a range that seems to fit.
            if (offset > _file.size || length > _file.size - offset)
                Fail(fmt::format("the table '{}' runs past the end of the file", TagText(tag)));
            // The rasteriser takes the first entry of each tag.
            if (!Find(tag)) _tables.push_back({tag, {_file.data + offset, length}});
        }
    }

    static std::string TagText(std::uint32_t tag) {
        std::string text;
        for (int shift = 24; shift >= 0; shift -= 8) {
            const char c = static_cast<char>((tag >> shift) & 0xFF);
            // A damaged tag can hold any byte; unprintable ones become '?' so that the message
            // stays readable.
            text += c >= 0x20 && c < 0x7F ? c : '?';
        }
        return text;
    }

    // The pointer leads into _tables, so it holds only until another entry is added. Run uses such
    // pointers after ReadDirectory has finished.
    const Span* Find(std::uint32_t tag) const {
        for (const Entry& e : _tables)
            if (e.tag == tag) return &e.span;
        return nullptr;
    }
    const Span* Optional(const char* name) const { return Find(Tag(name)); }
    Span Table(const char* name, std::size_t least) const {
        const Span* span = Find(Tag(name));
        if (!span) Fail(fmt::format("the table '{}' is missing", name));
        if (span->size < least) Fail(fmt::format("the table '{}' is cut short", name));
        return *span;
    }

    // The first longMetrics glyphs have 4 bytes each and the rest 2: with 100 glyphs and 90 long
    // metrics, 360 + 20 = 380 bytes. Refusing more metrics than glyphs also keeps the unsigned
    // subtraction from wrapping.
    void CheckMetrics(const Span& hhea, const Span& hmtx) const {
        const unsigned longMetrics = hhea.U16(34, "metrics count");
        if (longMetrics == 0 || longMetrics > _numGlyphs) Fail("the metrics count does not match the glyphs");
        hmtx.Need(0, 4u * longMetrics + 2u * (_numGlyphs - longMetrics), "horizontal metrics");
    }

    // Works in two passes: every glyph's span is cut first, because a composite glyph may name a
    // component with a higher number than its own.
    void CheckGlyphs(unsigned format, const Span& loca, const Span& glyf) {
        if (format > 1) Fail("the glyph location format is unknown");
        _glyphs.resize(_numGlyphs);
        for (unsigned g = 0; g < _numGlyphs; ++g) {
            // Format 0 stores half the offset in 2 bytes, so a stored 50 means byte 100; format 1
            // stores the full offset in 4 bytes. A glyph ends where the next one starts, so the
            // table needs one entry more than there are glyphs.
            const std::size_t start =
                format ? loca.U32(4 * g, "glyph locations") : 2u * loca.U16(2 * g, "glyph locations");
            const std::size_t end =
                format ? loca.U32(4 * g + 4, "glyph locations") : 2u * loca.U16(2 * g + 2, "glyph locations");
            if (start > end || end > glyf.size) Fail(fmt::format("glyph {} lies outside the glyph table", g));
            _glyphs[g] = {glyf.data + start, end - start};
        }
        // Shared by all the calls below, so a component used by many glyphs is walked once.
        std::vector<int> state(_numGlyphs, 0);
        for (unsigned g = 0; g < _numGlyphs; ++g) CheckGlyph(g, state, 0);
    }

    // state: 0 not seen, 1 being checked (a component path back to it is a loop), 2 fine.
    void CheckGlyph(unsigned g, std::vector<int>& state, int depth) {
        if (state[g] == 2) return;
        // Depths 0 to 16 are allowed, which bounds the recursion to 17 nested glyphs even when no
        // loop has been met yet.
        if (state[g] == 1 || depth > 16) Fail(fmt::format("glyph {} is built from itself", g));
        state[g] = 1;
        const Span& glyph = _glyphs[g];
        // An empty glyph is valid, as for a space: it has no header to read and nothing to draw.
        if (glyph.size > 0) {
            const int contours = glyph.S16(0, "glyph");
            const int x0 = glyph.S16(2, "glyph"), y0 = glyph.S16(4, "glyph");
            const int x1 = glyph.S16(6, "glyph"), y1 = glyph.S16(8, "glyph");
            if (x0 > x1 || y0 > y1 || x1 - x0 > _largestGlyph || y1 - y0 > _largestGlyph)
                Fail(fmt::format("glyph {} has an impossible size", g));
            // The sign of the contour count picks the layout: positive for an outline, negative
            // for a glyph built from components. Zero has neither, so only its box is checked.
            if (contours > 0) CheckOutline(glyph, contours, g);
            if (contours < 0) CheckComponents(glyph, state, depth);
        }
        // Set only after the components have been walked; marking it earlier would hide a path
        // that leads back here.
        state[g] = 2;
    }

    // Walks the points exactly as the rasteriser reads them.
    static void CheckOutline(const Span& glyph, int contours, unsigned g) {
        const std::size_t endPoints = 10;
        // Contour ends start after the 10-byte header, 2 bytes each. With 3 contours the
        // instruction length is at 16, and with 20 bytes of instructions the flags start at 16 + 2
        // + 20 = 38.
        const std::size_t instructions = endPoints + 2u * static_cast<unsigned>(contours);
        std::size_t at = instructions + 2 + glyph.U16(instructions, "glyph");
        // Contour ends must rise: the rasteriser sizes its points for them and counts contours by them.
        for (int c = 1; c < contours; ++c)
            if (glyph.U16(endPoints + 2u * c, "glyph") <= glyph.U16(endPoints + 2u * (c - 1), "glyph"))
                Fail(fmt::format("the contours of glyph {} are out of order", g));
        // The last contour end is the index of the last point, so the count is one more.
        const unsigned points = 1u + glyph.U16(instructions - 2, "glyph");
        std::vector<std::uint8_t> flags(points);
        std::uint8_t flag = 0, repeat = 0;
        for (unsigned i = 0; i < points; ++i) {
            if (repeat == 0) {
                flag = glyph.U8(at++, "glyph outline");
                // Bit 8 says that the next byte tells how many further points share this flag: a
                // repeat of 3 covers four points with two bytes.
                if (flag & 8) repeat = glyph.U8(at++, "glyph outline");
            } else {
                --repeat;
            }
            flags[i] = flag;
        }
        // Adds up the coordinate bytes, all x first and then all y. A short coordinate takes 1
        // byte, a repeated one none, any other 2. Flags 2, 2, 16 and 0 give 1 + 1 + 0 + 2 = 4
        // bytes of x and, with no y bits set, 8 of y. The coordinates are not read, so one
        // comparison at the end is enough.
        for (const auto& [shortBit, sameBit] : {std::pair{2, 16}, std::pair{4, 32}})
            for (const std::uint8_t f : flags) at += (f & shortBit) ? 1 : (f & sameBit) ? 0 : 2;
        if (at > glyph.size) Fail(fmt::format("the outline of glyph {} runs past its end", g));
        CheckContourStarts(glyph, flags, g);
    }

    // A contour that starts off the curve takes its start from the point after: the rasteriser
    // reads that point unchecked, and past its points when the last point starts a contour. Its
    // contour walk is followed step for step, the skipped point included.
    static void CheckContourStarts(const Span& glyph, const std::vector<std::uint8_t>& flags, unsigned g) {
        const std::size_t points = flags.size();
        std::size_t nextStart = 0;
        unsigned contour = 0;
        for (std::size_t i = 0; i < points; ++i) {
            if (i != nextStart) continue;
            if (!(flags[i] & 1)) {
                if (i + 1 >= points)
                    Fail(fmt::format("the last contour of glyph {} is a single point off the curve", g));
                if (flags[i + 1] & 1) ++i;
            }
            // Runs only at the start of a contour. The ends are known to rise, so after the last
            // contour nextStart equals the point count and no further end is read.
            nextStart = 1u + glyph.U16(10 + 2u * contour++, "glyph");
        }
    }

    void CheckComponents(const Span& glyph, std::vector<int>& state, int depth) {
        std::size_t at = 10;
        for (bool more = true; more;) {
            const unsigned flags = glyph.U16(at, "glyph components");
            const unsigned component = glyph.U16(at + 2, "glyph components");
            // Placing a component by matching points is something the rasteriser cannot do.
            if (!(flags & 2)) Fail("a glyph places a component by matching points");
            // Each record has 4 bytes of flags and glyph number, then the offsets and an optional
            // scale. Flags 0x2B mean wide offsets, one scale and another record to follow: 4 + 4 +
            // 2 = 10 bytes. Since `at` grows every time and is checked against the glyph, the loop
            // ends even when the "more" bit stays set.
            at += 4 + ((flags & 1) ? 4 : 2);
            at += (flags & 8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0;
            glyph.Need(0, at, "glyph components");
            // Must come before CheckGlyph, which uses the number as an index into the state and
            // glyph lists unchecked.
            if (component >= _numGlyphs)
                Fail(fmt::format("a glyph is built from glyph {}, which does not exist", component));
            CheckGlyph(component, state, depth + 1);
            more = (flags & 0x20) != 0;
        }
    }

    // The rasteriser uses the last Unicode map it finds.
    void CheckCharacterMap(const Span& cmap) const {
        const unsigned count = cmap.U16(2, "character map");
        cmap.Need(4, 8u * count, "character map");
        // Zero stands for "none found": a real map cannot start at offset 0, where the table's own
        // header lies.
        std::size_t chosen = 0;
        for (unsigned i = 0; i < count; ++i) {
            const std::size_t record = 4 + 8u * i;
            const unsigned platform = cmap.U16(record, "character map");
            const unsigned encoding = cmap.U16(record + 2, "character map");
            if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10)))
                chosen = cmap.U32(record + 4, "character map");
        }
        if (chosen == 0) Fail("the font has no Unicode character map");
        const Span map = cmap.From(chosen, "character map");
        const unsigned format = map.U16(0, "character map");
        switch (format) {
            case 0:
                // The stored length includes the 6-byte header, so 262 means 256 glyph numbers.
                // Adding 6 to i, instead of subtracting it from the length, keeps a length below 6
                // from wrapping.
                for (unsigned i = 0; i + 6 < map.U16(2, "character map"); ++i)
                    Glyph(map.U8(6 + i, "character map"));
                return;
            case 6:
                for (unsigned i = 0, n = map.U16(8, "character map"); i < n; ++i)
                    Glyph(map.U16(10 + 2 * i, "character map"));
                return;
            // Cut to the length the map declares, so a segment that points beyond it is refused
            // even when the file has more bytes there.
            case 4: return CheckSegments(map.Sub(0, map.U16(2, "character map"), "character map"));
            case 12:
            case 13: return CheckGroups(map, format);
            default: Fail(fmt::format("the character map has format {}, which the game cannot read", format));
        }
    }

    // Takes 64 bits so that the sum made in CheckGroups arrives whole instead of wrapping to a
    // small, valid number.
    void Glyph(std::uint64_t index) const {
        if (index >= _numGlyphs)
            Fail(fmt::format("the character map names glyph {}, which does not exist", index));
    }

    void CheckSegments(const Span& map) const {
        // Three of these are stored doubled. Twelve segments are stored as 24, 16, 3 and 8, read
        // as segments 12, range 8, selector 3 and shift 4, which agree: 1 << 3 is 8, and 12 - 8 is
        // 4. The selector is held to 15 before it is used as a shift count.
        const unsigned segments = map.U16(6, "character map") / 2u;
        const unsigned range = map.U16(8, "character map") / 2u;
        const unsigned selector = map.U16(10, "character map");
        const unsigned shift = map.U16(12, "character map") / 2u;
        // The rasteriser's search trusts these three; any other values send it outside the map.
        if (segments == 0 || selector > 15 || range != (1u << selector) || range > segments ||
            shift != segments - range)
            Fail("the character map's search values do not match its segments");
        map.Need(0, 16 + 8u * segments, "character map");
        // Four parallel arrays of 2-byte values, with 2 unused bytes after the first. For 12
        // segments they start at 14, 40, 64 and 88 and finish at 112, which is the 16 + 8 * 12
        // just checked.
        const std::size_t ends = 14, starts = ends + 2u * segments + 2, deltas = starts + 2u * segments,
                          offsets = deltas + 2u * segments;
        // Below every code, so that the first segment may start at 0.
        long previousEnd = -1;
        for (unsigned s = 0; s < segments; ++s) {
            const unsigned start = map.U16(starts + 2 * s, "character map");
            const unsigned end = map.U16(ends + 2 * s, "character map");
            if (start > end || static_cast<long>(start) <= previousEnd)
                Fail("the character map's segments overlap or are out of order");
            previousEnd = end;
            const unsigned delta = map.U16(deltas + 2 * s, "character map");
            const unsigned offset = map.U16(offsets + 2 * s, "character map");
            // With offset 0 the glyph is code plus delta, modulo 65536: code 65 with delta 65504
            // gives 33. Otherwise the offset counts from its own place in the offsets array.
            // Segments cannot overlap, so all of them together visit at most 65536 codes.
            for (unsigned c = start; c <= end; ++c)
                Glyph(offset == 0 ? (c + delta) & 0xFFFFu
                                  : map.U16(offsets + 2 * s + offset + 2u * (c - start), "character map"));
        }
    }

    void CheckGroups(const Span& map, unsigned format) const {
        const std::uint32_t groups = map.U32(12, "character map");
        // The 64-bit factor matters: a group count near 2^32 times 12 would wrap in 32 bits and
        // pass.
        map.Need(16, 12ull * groups, "character map");
        for (std::uint32_t i = 0; i < groups; ++i) {
            const std::uint32_t first = map.U32(16 + 12ull * i, "character map");
            const std::uint32_t last = map.U32(20 + 12ull * i, "character map");
            const std::uint32_t glyph = map.U32(24 + 12ull * i, "character map");
            if (first > last) Fail("a character map group ends before it starts");
            // Format 12 numbers its glyphs upwards, so checking the last is enough: codes 100 to
            // 110 from glyph 50 reach glyph 60. Format 13 gives the whole group one glyph.
            Glyph(format == 12 ? std::uint64_t{glyph} + (last - first) : glyph);
        }
    }

    static void CheckKerning(const Span& kern) {
        // Without a first subtable, or with one whose coverage field is not 1, no pairs are looked
        // at. Otherwise they lie from byte 18, 6 bytes each.
        if (kern.U16(2, "kerning table") < 1 || kern.U16(8, "kerning table") != 1) return;
        kern.Need(18, 6u * kern.U16(10, "kerning table"), "kerning table");
    }

    // Pair adjustments, read as the rasteriser reads them for kerning.
    void CheckPositioning(const Span& gpos) const {
        if (gpos.U16(0, "positioning table") != 1 || gpos.U16(2, "positioning table") != 0) return;
        // Offsets in this table count from the start of the structure that holds them, hence a new
        // span at each level: lookup list, lookup, subtable.
        const Span lookups = gpos.From(gpos.U16(8, "positioning table"), "positioning lookups");
        for (unsigned i = 0, n = lookups.U16(0, "positioning lookups"); i < n; ++i) {
            const Span lookup =
                lookups.From(lookups.U16(2 + 2 * i, "positioning lookups"), "positioning lookup");
            const unsigned subtables = lookup.U16(4, "positioning lookup");
            if (lookup.U16(0, "positioning lookup") != 2) continue;
            for (unsigned s = 0; s < subtables; ++s)
                CheckPairs(lookup.From(lookup.U16(6 + 2 * s, "positioning lookup"), "pair adjustment"));
        }
    }

    void CheckPairs(const Span& table) const {
        const unsigned format = table.U16(0, "pair adjustment");
        const long covered = CoverageCount(table.From(table.U16(2, "pair adjustment"), "coverage table"));
        if (covered == 0 || (format != 1 && format != 2)) return;
        // Only pairs that carry a single 2-byte value for the first glyph and none for the second
        // are checked further. That is why a pair takes 4 bytes below: the second glyph and the
        // value.
        if (table.U16(4, "pair adjustment") != 4 || table.U16(6, "pair adjustment") != 0) return;
        if (format == 1) {
            // Each covered glyph's pair set is read before its index is compared with the count.
            for (long c = 0; c < covered; ++c) {
                const Span pairs = table.From(
                    table.U16(10 + 2 * static_cast<std::size_t>(c), "pair adjustment"), "pair set");
                pairs.Need(2, 4u * pairs.U16(0, "pair set"), "pair set");
            }
            return;
        }
        CheckClasses(table.From(table.U16(8, "pair adjustment"), "class table"));
        CheckClasses(table.From(table.U16(10, "pair adjustment"), "class table"));
        // A grid with one 2-byte value for each pair of classes: 10 by 20 classes need 400 bytes
        // from byte 16.
        table.Need(16, 2ull * table.U16(12, "pair adjustment") * table.U16(14, "pair adjustment"),
                   "pair adjustment");
    }

    // How many coverage indexes the table can give (the largest plus one).
    static long CoverageCount(const Span& coverage) {
        const unsigned format = coverage.U16(0, "coverage table");
        const unsigned count = coverage.U16(2, "coverage table");
        if (format == 1) {
            coverage.Need(4, 2u * count, "coverage table");
            return count;
        }
        // Zero makes CheckPairs stop without reading further.
        if (format != 2) return 0;
        coverage.Need(4, 6u * count, "coverage table");
        long largest = 0;
        for (unsigned i = 0; i < count; ++i) {
            const long first = coverage.U16(4 + 6 * i, "coverage table");
            const long last = coverage.U16(6 + 6 * i, "coverage table");
            // A range's third number is the index of its first glyph: glyphs 10 to 14 from index 3
            // have indexes 3 to 7, so the count is 8. A reversed range covers nothing and is
            // passed over.
            if (last >= first)
                largest = std::max(largest, coverage.U16(8 + 6 * i, "coverage table") + last - first + 1);
        }
        return largest;
    }

    static void CheckClasses(const Span& classes) {
        const unsigned format = classes.U16(0, "class table");
        if (format == 1) classes.Need(6, 2u * classes.U16(4, "class table"), "class table");
        if (format == 2) classes.Need(4, 6u * classes.U16(2, "class table"), "class table");
    }

    Span _file;
    std::vector<Entry> _tables;
    // Indexed by glyph number. It must be filled completely before the first CheckGlyph.
    std::vector<Span> _glyphs;
    unsigned _numGlyphs = 0;
    // The longest side a glyph's box may have, in font units: 16 line heights.
    int _largestGlyph = 0;
};

}  // namespace

// Only Problem is caught, so running out of memory still reaches the caller as an exception. The
// bytes need to stay valid only during the call.
std::optional<std::string> FontFileProblem(std::string_view bytes) {
    try {
        FontCheck(Span{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()}).Run();
    } catch (const Problem& problem) {
        return problem.text;
    }
    return std::nullopt;
}

}  // namespace Engine

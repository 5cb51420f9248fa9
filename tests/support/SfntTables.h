#pragma once
// Writers of small font tables for tests and fuzz seeds: a 'kern' table with one format 0
// subtable, and GPOS tables whose 'kern' feature holds one pair-positioning lookup (pair lists
// or class pairs, directly or behind an extension lookup).

#include <cstdint>
#include <vector>

namespace sfnt {

struct Pair {
    uint16_t left;
    uint16_t right;
    int16_t amount;
};

class Bytes {
public:
    void U16(uint16_t v)
    {
        data.push_back(static_cast<uint8_t>(v >> 8));
        data.push_back(static_cast<uint8_t>(v & 0xFF));
    }
    void U32(uint32_t v)
    {
        U16(static_cast<uint16_t>(v >> 16));
        U16(static_cast<uint16_t>(v & 0xFFFF));
    }
    void Set16(std::size_t at, uint16_t v)
    {
        data[at] = static_cast<uint8_t>(v >> 8);
        data[at + 1] = static_cast<uint8_t>(v & 0xFF);
    }
    std::size_t Size() const { return data.size(); }
    std::vector<uint8_t> data;
};

// A Microsoft 'kern' table: version 0, one horizontal format 0 subtable. The pairs are
// written as given (a real table sorts them).
inline std::vector<uint8_t> KernTable(const std::vector<Pair>& pairs)
{
    Bytes b;
    b.U16(0);
    b.U16(1);
    b.U16(0);                                            // subtable version
    b.U16(static_cast<uint16_t>(14 + pairs.size() * 6)); // length
    b.U16(0x0001);                                       // horizontal, format 0
    b.U16(static_cast<uint16_t>(pairs.size()));
    b.U16(6);
    b.U16(0);
    b.U16(0);
    for (const Pair& p : pairs) {
        b.U16(p.left);
        b.U16(p.right);
        b.U16(static_cast<uint16_t>(p.amount));
    }
    return b.data;
}

// The GPOS frame: header, empty script list, one 'kern' feature using lookup 0, and the
// lookup of the given type with one subtable, whose bytes `subtable` writes at the offset it
// is given.
template <typename Write> std::vector<uint8_t> GposTable(uint16_t lookupType, Write subtable)
{
    Bytes b;
    b.U16(1);
    b.U16(0);
    b.U16(10); // script list
    b.U16(12); // feature list
    b.U16(0);  // lookup list, set below
    b.U16(0);  // script list: no scripts
    b.U16(1);  // feature list at 12
    b.U32(0x6B65726E);
    b.U16(8); // feature at 12 + 8
    b.U16(0); // feature params
    b.U16(1);
    b.U16(0);
    const std::size_t lookupList = b.Size();
    b.Set16(8, static_cast<uint16_t>(lookupList));
    b.U16(1);
    b.U16(4); // lookup at lookupList + 4
    b.U16(lookupType);
    b.U16(0);
    b.U16(1);
    b.U16(8); // subtable at lookup + 8
    subtable(b, b.Size());
    return b.data;
}

// Pair positioning, format 1: for each first glyph (sorted), its pairs as given.
inline void PairListSubtable(Bytes& b, std::size_t at, const std::vector<Pair>& pairs)
{
    std::vector<uint16_t> firsts;
    for (const Pair& p : pairs)
        if (firsts.empty() || firsts.back() != p.left)
            firsts.push_back(p.left);
    b.U16(1);
    b.U16(0); // coverage, set below
    b.U16(0x0004);
    b.U16(0);
    b.U16(static_cast<uint16_t>(firsts.size()));
    const std::size_t offsets = b.Size();
    for (std::size_t i = 0; i < firsts.size(); ++i)
        b.U16(0);
    b.Set16(at + 2, static_cast<uint16_t>(b.Size() - at));
    b.U16(1);
    b.U16(static_cast<uint16_t>(firsts.size()));
    for (uint16_t g : firsts)
        b.U16(g);
    for (std::size_t i = 0; i < firsts.size(); ++i) {
        b.Set16(offsets + i * 2, static_cast<uint16_t>(b.Size() - at));
        std::vector<Pair> set;
        for (const Pair& p : pairs)
            if (p.left == firsts[i])
                set.push_back(p);
        b.U16(static_cast<uint16_t>(set.size()));
        for (const Pair& p : set) {
            b.U16(p.right);
            b.U16(static_cast<uint16_t>(p.amount));
        }
    }
}

// Pair positioning, format 2: glyphs of `leftClass` (class 1 of the first glyphs, covered)
// against glyphs of `rightClass` (class 1 of the second glyphs) move by `amount`; every other
// class pair by 0.
inline void ClassPairSubtable(Bytes& b, std::size_t at, const std::vector<uint16_t>& leftClass,
                              const std::vector<uint16_t>& rightClass, int16_t amount)
{
    b.U16(2);
    b.U16(0); // coverage
    b.U16(0x0004);
    b.U16(0);
    b.U16(0); // class definitions 1 and 2
    b.U16(0);
    b.U16(2);
    b.U16(2);
    for (int16_t value : {int16_t(0), int16_t(0), int16_t(0), amount})
        b.U16(static_cast<uint16_t>(value));
    b.Set16(at + 2, static_cast<uint16_t>(b.Size() - at));
    b.U16(1);
    b.U16(static_cast<uint16_t>(leftClass.size()));
    for (uint16_t g : leftClass)
        b.U16(g);
    for (const auto& [field, glyphs] : {std::pair{8, &leftClass}, std::pair{10, &rightClass}}) {
        b.Set16(at + field, static_cast<uint16_t>(b.Size() - at));
        b.U16(2); // ranges of single glyphs, sorted
        b.U16(static_cast<uint16_t>(glyphs->size()));
        for (uint16_t g : *glyphs) {
            b.U16(g);
            b.U16(g);
            b.U16(1);
        }
    }
}

// An extension subtable pointing at a pair-list subtable.
inline void ExtensionSubtable(Bytes& b, std::size_t at, const std::vector<Pair>& pairs)
{
    b.U16(1);
    b.U16(2);
    b.U32(8);
    PairListSubtable(b, at + 8, pairs);
}

} // namespace sfnt

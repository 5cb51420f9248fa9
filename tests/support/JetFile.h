#pragma once
// A small writer of Access databases in the Jet 3 format (Access 97), written for the import
// tests from the published descriptions of the format, since Debian has no program that writes
// Access files. It writes what a reader needs to list and export tables: the database page
// with its masked block, the catalog table MSysObjects on page 2, one definition page per
// table, data pages of rows, and inline usage maps. Columns are Long Integer, Integer, Text and
// Date/Time; no indexes, no memo fields; a row is at most 255 bytes (so no jump table).

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace jet {

enum class Type : uint8_t { Integer = 0x03, Long = 0x04, DateTime = 0x08, Text = 0x0A, LongBinary = 0x0B };

struct Column {
    std::string name;
    Type type;
};
// Null, a whole number (Integer, Long), a text (Text, in UTF-8) or "YYYY-MM-DD HH:MM:SS"
// (Date/Time). Long binary columns are always null.
using Value = std::variant<std::monostate, long long, std::string>;

struct Table {
    std::string name;
    std::vector<Column> columns;
    std::vector<std::vector<Value>> rows;
};

namespace detail {

constexpr std::size_t PageSize = 2048;
using Page = std::array<uint8_t, PageSize>;

inline void Put16(uint8_t* at, uint32_t value)
{
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}
inline void Put32(uint8_t* at, uint32_t value)
{
    Put16(at, value & 0xFFFF);
    Put16(at + 2, value >> 16);
}

// UTF-8 to Windows-1252 for the letters of Latin-1; anything else becomes '?'.
inline std::string ToCodePage(const std::string& utf8)
{
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        uint32_t code = c;
        std::size_t length = 1;
        if (c >= 0xF0)
            code = c & 0x07, length = 4;
        else if (c >= 0xE0)
            code = c & 0x0F, length = 3;
        else if (c >= 0xC0)
            code = c & 0x1F, length = 2;
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += length;
        out += code < 0x80 || (code >= 0xA0 && code <= 0xFF) ? static_cast<char>(code) : '?';
    }
    return out;
}

// Days since 30 December 1899, as the format stores a date and time.
inline double DateValue(const std::string& text)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &year, &month, &day, &hour, &minute, &second) < 3)
        throw std::invalid_argument("not a date: " + text);
    // Days from the civil date (proleptic Gregorian), then from the format's epoch.
    const int y = year - (month <= 2);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    const long long unixDays = static_cast<long long>(era) * 146097 + dayOfEra - 719468;
    return static_cast<double>(unixDays + 25569) + (hour * 3600 + minute * 60 + second) / 86400.0;
}

inline bool IsVariable(Type type)
{
    return type == Type::Text || type == Type::LongBinary;
}

inline std::size_t FixedSize(Type type)
{
    switch (type) {
    case Type::Integer:
        return 2;
    case Type::Long:
        return 4;
    case Type::DateTime:
        return 8;
    default:
        return 0;
    }
}

// The key stream that masks the database page's block.
inline void Rc4(const uint8_t* key, std::size_t keyLength, uint8_t* data, std::size_t length)
{
    uint8_t state[256];
    for (int i = 0; i < 256; ++i)
        state[i] = static_cast<uint8_t>(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + state[i] + key[i % keyLength]) & 0xFF;
        std::swap(state[i], state[j]);
    }
    for (std::size_t n = 0, i = 0, j = 0; n < length; ++n) {
        i = (i + 1) & 0xFF;
        j = (j + state[i]) & 0xFF;
        std::swap(state[i], state[j]);
        data[n] ^= state[(state[i] + state[j]) & 0xFF];
    }
}

// One row in the Jet 3 row format.
inline std::vector<uint8_t> EncodeRow(const Table& table, const std::vector<Value>& row)
{
    const std::size_t count = table.columns.size();
    if (row.size() != count)
        throw std::invalid_argument("a row of " + table.name + " has the wrong width");
    std::size_t fixedSize = 0;
    for (const Column& column : table.columns)
        fixedSize += FixedSize(column.type);
    std::vector<uint8_t> bytes(1 + fixedSize, 0);
    bytes[0] = static_cast<uint8_t>(count);
    std::vector<uint8_t> nullMask((count + 7) / 8, 0);
    std::vector<std::size_t> offsets;
    std::size_t fixedAt = 1;
    for (std::size_t c = 0; c < count; ++c) {
        const Column& column = table.columns[c];
        const Value& value = row[c];
        const bool present = !std::holds_alternative<std::monostate>(value);
        if (present && column.type != Type::LongBinary)
            nullMask[c / 8] |= static_cast<uint8_t>(1u << (c % 8));
        if (IsVariable(column.type)) {
            offsets.push_back(bytes.size());
            if (present && column.type == Type::Text) {
                const std::string text = ToCodePage(std::get<std::string>(value));
                bytes.insert(bytes.end(), text.begin(), text.end());
            }
            continue;
        }
        if (present) {
            if (column.type == Type::DateTime) {
                const double days = DateValue(std::get<std::string>(value));
                uint64_t bits = 0;
                std::memcpy(&bits, &days, sizeof bits);
                Put32(&bytes[fixedAt], static_cast<uint32_t>(bits));
                Put32(&bytes[fixedAt + 4], static_cast<uint32_t>(bits >> 32));
            } else {
                const auto number = static_cast<uint32_t>(std::get<long long>(value));
                if (column.type == Type::Long)
                    Put32(&bytes[fixedAt], number);
                else
                    Put16(&bytes[fixedAt], number & 0xFFFF);
            }
        }
        fixedAt += FixedSize(column.type);
    }
    if (!offsets.empty()) {
        offsets.push_back(bytes.size()); // the end of the data
        for (std::size_t i = offsets.size(); i-- > 0;)
            bytes.push_back(static_cast<uint8_t>(offsets[i]));
        bytes.push_back(static_cast<uint8_t>(offsets.size() - 1));
    }
    bytes.insert(bytes.end(), nullMask.begin(), nullMask.end());
    if (bytes.size() > 255 || (!offsets.empty() && offsets.back() > 255))
        throw std::invalid_argument("a row of " + table.name + " is too long for this writer");
    return bytes;
}

// Rows packed into data pages, as byte images without the page header.
inline std::vector<std::vector<std::vector<uint8_t>>> PackRows(const std::vector<std::vector<uint8_t>>& rows)
{
    std::vector<std::vector<std::vector<uint8_t>>> pages(1);
    std::size_t used = 10;
    for (const auto& row : rows) {
        if (used + 2 + row.size() > PageSize) {
            pages.emplace_back();
            used = 10;
        }
        pages.back().push_back(row);
        used += 2 + row.size();
    }
    return pages;
}

inline void WriteDataPage(Page& page, uint32_t tableDefinition, const std::vector<std::vector<uint8_t>>& rows)
{
    page.fill(0);
    page[0] = 0x01;
    page[1] = 0x01;
    Put32(&page[4], tableDefinition);
    Put16(&page[8], static_cast<uint32_t>(rows.size()));
    std::size_t end = PageSize;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        end -= rows[r].size();
        std::memcpy(&page[end], rows[r].data(), rows[r].size());
        Put16(&page[10 + 2 * r], static_cast<uint32_t>(end));
    }
    Put16(&page[2], static_cast<uint32_t>(end - (10 + 2 * rows.size())));
}

} // namespace detail

// Writes the database with these tables. Throws std::invalid_argument for what the writer
// cannot hold.
inline void WriteDatabase(const std::string& path, const std::vector<Table>& tables)
{
    using namespace detail;
    Table catalog{"MSysObjects",
                  {{"Id", Type::Long},
                   {"Type", Type::Integer},
                   {"Flags", Type::Long},
                   {"Name", Type::Text},
                   {"LvProp", Type::LongBinary}},
                  {}};
    std::vector<const Table*> all{&catalog};
    for (const Table& table : tables)
        all.push_back(&table);

    // Page numbers: 0 the database page, 1 the first page of usage maps, 2 the catalog's
    // definition, then each table's data pages and the next table's definition.
    std::vector<std::vector<std::vector<std::vector<uint8_t>>>> packed(all.size());
    std::vector<uint32_t> definitionPage(all.size());
    uint32_t next = 2;
    for (std::size_t t = 1; t < all.size(); ++t) {
        std::vector<std::vector<uint8_t>> rows;
        for (const auto& row : all[t]->rows)
            rows.push_back(EncodeRow(*all[t], row));
        packed[t] = PackRows(rows);
    }
    // The catalog's rows need the tables' definition pages: lay out the pages first.
    std::size_t catalogPages = 1 + (all.size() * 40) / (PageSize - 16);
    definitionPage[0] = next;
    next += 1 + static_cast<uint32_t>(catalogPages);
    for (std::size_t t = 1; t < all.size(); ++t) {
        definitionPage[t] = next;
        next += 1 + static_cast<uint32_t>(packed[t].size());
    }
    for (std::size_t t = 1; t < all.size(); ++t)
        catalog.rows.push_back({static_cast<long long>(definitionPage[t]), 1LL, 0LL, all[t]->name, {}});
    {
        std::vector<std::vector<uint8_t>> rows;
        for (const auto& row : catalog.rows)
            rows.push_back(EncodeRow(catalog, row));
        packed[0] = PackRows(rows);
        if (packed[0].size() > catalogPages)
            throw std::invalid_argument("too many tables for this writer");
        packed[0].resize(catalogPages);
    }

    // One usage map row per table: type 0, the first data page, one bit a page.
    std::vector<std::vector<uint8_t>> maps;
    for (std::size_t t = 0; t < all.size(); ++t) {
        const uint32_t first = definitionPage[t] + 1;
        std::vector<uint8_t> map(5 + (packed[t].size() + 7) / 8, 0);
        Put32(&map[1], first);
        for (std::size_t p = 0; p < packed[t].size(); ++p)
            map[5 + p / 8] |= static_cast<uint8_t>(1u << (p % 8));
        maps.push_back(map);
    }
    const auto mapPages = PackRows(maps);
    std::vector<uint32_t> mapPageNumber{1};
    for (std::size_t p = 1; p < mapPages.size(); ++p)
        mapPageNumber.push_back(next++);
    std::vector<uint32_t> mapPointer;
    for (std::size_t p = 0; p < mapPages.size(); ++p)
        for (std::size_t r = 0; r < mapPages[p].size(); ++r)
            mapPointer.push_back((mapPageNumber[p] << 8) | static_cast<uint32_t>(r));

    std::vector<Page> pages(next);
    for (Page& page : pages)
        page.fill(0);
    // The database page: the engine's name, version 0 (Jet 3), and the masked block with the
    // sort order (General), the code page (1252) and no encoding key.
    Page& head = pages[0];
    head[1] = 0x01;
    std::memcpy(&head[4], "Standard Jet DB", 15);
    Put16(&head[0x3A], 0x0409);
    Put16(&head[0x3C], 1252);
    const uint8_t key[4] = {0xC7, 0xDA, 0x39, 0x6B};
    Rc4(key, 4, &head[0x18], 126);

    for (std::size_t p = 0; p < mapPages.size(); ++p)
        WriteDataPage(pages[mapPageNumber[p]], 0, mapPages[p]);

    for (std::size_t t = 0; t < all.size(); ++t) {
        const Table& table = *all[t];
        Page& page = pages[definitionPage[t]];
        page[0] = 0x02;
        page[1] = 0x01;
        page[2] = 'V';
        page[3] = 'C';
        std::size_t varCount = 0;
        for (const Column& column : table.columns)
            varCount += IsVariable(column.type);
        Put32(&page[12], static_cast<uint32_t>(table.rows.size()));
        page[20] = t == 0 ? 0x53 : 0x4E;
        Put16(&page[21], static_cast<uint32_t>(table.columns.size()));
        Put16(&page[23], static_cast<uint32_t>(varCount));
        Put16(&page[25], static_cast<uint32_t>(table.columns.size()));
        Put32(&page[35], mapPointer[t]);
        Put32(&page[39], mapPointer[t]);
        std::size_t at = 43;
        std::size_t fixedOffset = 0;
        std::size_t varIndex = 0;
        for (std::size_t c = 0; c < table.columns.size(); ++c, at += 18) {
            const Column& column = table.columns[c];
            const bool variable = IsVariable(column.type);
            const bool text = column.type == Type::Text;
            page[at] = static_cast<uint8_t>(column.type);
            Put16(&page[at + 1], static_cast<uint32_t>(c));
            Put16(&page[at + 3], static_cast<uint32_t>(variable ? varIndex : 0));
            Put16(&page[at + 5], static_cast<uint32_t>(c));
            if (text) {
                Put16(&page[at + 9], 0x0409);
                Put16(&page[at + 11], 1252);
            }
            page[at + 13] = variable ? 0x02 : 0x03;
            Put16(&page[at + 14], static_cast<uint32_t>(variable ? 0 : fixedOffset));
            Put16(&page[at + 16], static_cast<uint32_t>(text ? 255 : FixedSize(column.type)));
            if (variable)
                ++varIndex;
            else
                fixedOffset += FixedSize(column.type);
        }
        for (const Column& column : table.columns) {
            const std::string name = ToCodePage(column.name);
            page[at++] = static_cast<uint8_t>(name.size());
            std::memcpy(&page[at], name.data(), name.size());
            at += name.size();
        }
        Put16(&page[at], 0xFFFF);
        at += 2;
        if (at > PageSize)
            throw std::invalid_argument("the definition of " + table.name + " is too long for this writer");
        Put32(&page[8], static_cast<uint32_t>(at - 8));
        for (std::size_t p = 0; p < packed[t].size(); ++p)
            WriteDataPage(pages[definitionPage[t] + 1 + p], definitionPage[t], packed[t][p]);
    }

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const Page& page : pages)
        out.write(reinterpret_cast<const char*>(page.data()), static_cast<std::streamsize>(page.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

} // namespace jet

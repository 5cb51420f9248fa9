// The binary cutter language: fixed five-byte point records in blocks, every data byte
// replaced through the machine's byte table.

#include "cutting/NDecoupe.h"

#include "cutting/BinaryTable.h"
#include "cutting/NDecoupeTransport.h"
#include "platform/system/FolderNames.h"

#include <cstdio>

// A missing or unreadable table clears the flag, also after an earlier success, and
// EmitBinaryPoint then fails the job instead of sending bytes.
bool NDecoupe::LoadBinaryTable(const std::string& folder)
{
    const std::string path = plat::system::FindFileNoCase(folder, BinaryTableFile);
    binaryTableLoaded_ = !path.empty() && ReadBinaryTableFile(path, binaryTable_);
    return binaryTableLoaded_;
}

std::string NDecoupe::ToHexText(int value)
{
    char buffer[16];
    // Negating as unsigned also covers the lowest int, which has no positive counterpart. -255
    // gives "-FF".
    const unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    std::snprintf(buffer, sizeof buffer, "%s%X", value < 0 ? "-" : "", magnitude);
    return buffer;
}

void NDecoupe::SplitHexWord(int value, std::string& high, std::string& low)
{
    // Pads to four digits: 300 is "12C", then "012C", split into "01" and "2C". Negative values
    // and those above FFFF give two "00", so callers check the range first.
    std::string text = ToHexText(value);
    if (text.empty() || text.size() > 4 || text.front() == '-') {
        high = low = "00";
        return;
    }
    text.insert(0, 4 - text.size(), '0');
    high = text.substr(0, 2);
    low = text.substr(2, 2);
}

int NDecoupe::HexDigitValue(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    return 0;
}

uint8_t NDecoupe::ScrambleByte(char high, char low) const
{
    // The entry at the byte with its two hexadecimal digits exchanged.
    return binaryTable_[HexDigitValue(low) * 16 + HexDigitValue(high)];
}

void NDecoupe::EmitBinaryPoint(int kind, int x, int y)
{
    penDown = 0;
    if (aborted)
        return;
    if (!binaryTableLoaded_) {
        Fail(cut_text::NoBinaryTable);
        return;
    }
    // Coordinates are sent halved, so 16 bits reach up to 131071.
    const int hx = x / 2;
    const int hy = y / 2;
    static const uint8_t header[3] = {0xA0, 0x0D, 0xFB};
    // The count starts at 1 for the 0xFB that ends the header and grows by 5 a record, so a block
    // is full at 3001, after 600 records.
    if (binaryBlockBytes > 3000) {
        SendBytes(3, header);
        binaryBlockBytes = 1;
    }
    if (kind != 0 && kind != 1)
        return;
    // A point the machine cannot reach is refused with the job: sent as 0 it would run the
    // head to the origin.
    if (hx < 0 || hx > 0xFFFF || hy < 0 || hy > 0xFFFF) {
        Fail(cut_text::OutOfRange);
        return;
    }
    const uint8_t zero = ScrambleByte('0', '0');
    // Kind 0 starts its own block and sends a marker record ahead of the point.
    if (kind == 0) {
        SendBytes(3, header);
        binaryBlockBytes = 1;
        const uint8_t ff = ScrambleByte('F', 'F');
        const uint8_t marker[5] = {zero, ff, ff, ff, ff};
        SendBytes(5, marker);
        binaryBlockBytes += 5;
    }
    // A kind 1 point in a fresh block first repeats the previous point, so the line continues
    // across the break. The stored bytes have already been through the table.
    if (binaryBlockBytes == 1) {
        const uint8_t repeated[5] = {zero, binaryLastPoint[0], binaryLastPoint[1], binaryLastPoint[2],
                                     binaryLastPoint[3]};
        SendBytes(5, repeated);
        binaryBlockBytes += 5;
    }
    std::string yHigh, yLow, xHigh, xLow;
    SplitHexWord(hy, yHigh, yLow);
    SplitHexWord(hx, xHigh, xLow);
    const uint8_t yBytes[2] = {ScrambleByte(yHigh[0], yHigh[1]), ScrambleByte(yLow[0], yLow[1])};
    const uint8_t xBytes[2] = {ScrambleByte(xHigh[0], xHigh[1]), ScrambleByte(xLow[0], xLow[1])};
    // Y goes before X, high byte first.
    SendBytes(1, &zero);
    SendBytes(2, yBytes);
    SendBytes(2, xBytes);
    binaryBlockBytes += 5;
    binaryLastPoint = {yBytes[0], yBytes[1], xBytes[0], xBytes[1]};
}

#pragma once
// Reads a PostScript-family file (EPS, AI, PS, print files, Illustrator content in compressed
// streams) into elements of a document: prepares the input, scans the structuring header for
// the producer, cuts the body into tokens and hands each to the interpreter through the
// dispatcher that suits the producer. Nothing is kept between imports.

#include "io/eps/ImportBudget.h"
#include "io/eps/EpsInput.h"

#include <cstdint>
#include <optional>
#include <memory>
#include <string>
#include <vector>

class SDoc;
class SElem;
class ViewMapping;
class CPile;

class CImportEpsCorel {
public:
    // Imports the file into the document. The mode word ("AI" or "Eps") chooses the dispatcher;
    // the title receives the first header line naming a title. True when the body was read to
    // its end; false when the file cannot be read, is damaged or has no end of setup (a
    // message tells the user in the first two cases).
    bool Import(std::string path, SDoc* doc, ViewMapping* view, std::string mode, std::string& title,
                uint8_t& resultFlag);

    // The same on the file's bytes, with the extension of its name (the last one). Throws
    // plat::ArchiveException (Damaged) past a size cap and plat::InvalidArgException when an
    // operand is missing from the interpreter's stack (what arrived then stays).
    // A budget of the file reached (elements, fountain bands, inflated content) ends the read
    // keeping what was read, and `budgetNote` (when given) receives what was reached.
    // `gradientsAveraged` counts the gradients it filled with their mean colour.
    // `placedPictures`: the pictures of Ghostscript's flattening, which it places where its
    // "CalquerixPicture" marks stand (each taken from the list as it is placed).
    static bool ImportBytes(std::string bytes, std::string extension, SDoc* doc, ViewMapping* view,
                            std::string mode, std::string& title, std::string* budgetNote = nullptr,
                            std::vector<std::unique_ptr<SElem>>* placedPictures = nullptr,
                            int32_t* gradientsAveraged = nullptr);

    // The whole file, or nothing when it cannot be read. Throws plat::ArchiveException
    // (Damaged) past the size cap.
    static std::optional<std::string> ReadWholeFile(const std::string& path);

    // The content of the compressed streams of the bytes, one after another; nothing when no
    // stream inflates. Throws plat::ArchiveException (Damaged) past the size cap.
    // Content past the cap is left out, and `capped` (when given) is set.
    static std::optional<std::string> InflateStreams(const std::string& bytes, bool* capped = nullptr);

    // What the header scan learnt; found is false when no end of setup was met.
    struct Header {
        bool found = false;
        bool adobe = false;
        std::string creator;
        std::string forText;
        std::string title;
    };
    // Reads header lines from the start of the input; when the end of the setup is found the
    // input stands after that line. The extension is that of the file name, upper-cased.
    static Header ScanHeader(EpsInput& input, const std::string& extension, CPile& pile);

    // Which dispatcher reads the ordinary tokens of the body.
    enum class Dispatcher { Ai, Ai3, Corel, Flash };
    // Cuts the body into tokens and hands them to the interpreter: ordinary tokens to the
    // chosen dispatcher, literals to the Illustrator-3 one for the special producer and to the
    // CorelDRAW one otherwise. True when an Illustrator page trailer ended the body early.
    static bool ReadBody(EpsInput& input, CPile& pile, Dispatcher ordinary, bool special);

    // The rest of an array or string literal whose opening bracket has been read; empty when
    // the input ends first.
    static std::string ReadArrayToken(EpsInput& input);
    static std::string ReadStringToken(EpsInput& input);
    // Discard input up to and including a marker (or to the end).
    static void SkipRaster(EpsInput& input);
    static void SkipToAsciiEnd(EpsInput& input);
    static void SkipDictionary(EpsInput& input);
    // One line up to a carriage return or line feed (consumed, not stored); true when a line
    // break ended it, false when the input ended first.
    static bool ReadLine(EpsInput& input, std::string& line);
    // Position of the bytes in the text from the position on, the match ending before the
    // last byte; npos when absent.
    static size_t FindBytes(const std::string& text, const std::string& bytes, size_t from);

    // Largest file read, and largest content inflated from its streams: the interpreter holds
    // about twenty bytes per byte of content it reads, so both follow the memory the machine
    // has free (ImportBudget).
    static size_t MaxFileSize() { return CurrentImportBudget().fileBytes; }
    static size_t MaxInflatedSize() { return CurrentImportBudget().contentBytes; }

    // Set by Import when a budget of the file was reached: what the user is told.
    std::string budgetNote;
};

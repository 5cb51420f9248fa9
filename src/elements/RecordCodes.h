#pragma once
// The state that element records are written and read with: the save-as code and the reading
// state of the document reader, as one value in force. The exports put another save-as code in
// force for the time of one save, the document reader puts its two flags in force for the time
// of one read; every record reads them. Code that runs without the program (the tests) finds
// the values below and puts others in force through ScopedRecordCodes.

#include <cstdint>

struct RecordCodes {
    // The save-as code: 105 unless an export sets another one for one save (71, 72, 80, 90,
    // 100 to 107). It chooses the layout of the document file and of every element record and
    // raw stream.
    int32_t SaveAsCode = 105;

    // Set by the first element of schema 0 while a document is read (every later element of
    // that read is then read as schema 0); the document clears it when its read ends.
    bool OldRecordsLatch = false;
    // Raised while a file that failed to read as save-as code 104 is read again; element
    // records then take a stored schema 103 literally.
    bool ReadRetryPass = false;
};

// The codes in force.
const RecordCodes& CurrentRecordCodes();

// The codes in force, for the exports and the reader that change them for one save or read.
RecordCodes& EditRecordCodes();

// Puts other codes in force for its own lifetime, and the earlier ones back at its end: a save
// with another save-as code, a read, or a test sets what it needs through it, and nothing of
// one reaches the next.
class ScopedRecordCodes {
public:
    // Keeps the codes in force, to be changed through operator->.
    ScopedRecordCodes();
    // Keeps them and writes with the save-as code `saveAsCode`.
    explicit ScopedRecordCodes(int32_t saveAsCode);
    ~ScopedRecordCodes();
    ScopedRecordCodes(const ScopedRecordCodes&) = delete;
    ScopedRecordCodes& operator=(const ScopedRecordCodes&) = delete;

    // The codes in force.
    RecordCodes* operator->() const { return &EditRecordCodes(); }

private:
    RecordCodes saved_;
};

#pragma once
// The program-wide state that element records depend on: the save-as code and the reading
// state of the document reader. The document sets them; every record reads them.

#include <cstdint>

// The program-wide save-as code: 105 unless an export sets another one for one save (71, 72,
// 80, 90, 100 to 107). It chooses the layout of the document file and of every element record
// and raw stream.
extern int32_t SaveAsCode;

// Set by the first element of schema 0 while a document is read (every later element of that
// read is then read as schema 0); the document clears it when its read ends.
extern bool OldRecordsLatch;
// Raised while a file that failed to read as save-as code 104 is read again; element records
// then take a stored schema 103 literally.
extern bool ReadRetryPass;

#pragma once
// The document of one page: its element list and the program-wide state that element
// records depend on (the save-as code and the reading state of the document reader).

#include <cstdint>
#include <memory>
#include <vector>

class SElem;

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

class SDoc {
public:
    using ElementList = std::vector<std::unique_ptr<SElem>>;

    SDoc();
    virtual ~SDoc();
    SDoc(const SDoc&) = delete;
    SDoc& operator=(const SDoc&) = delete;

    // Appends the element, clears its deleted flag and makes this document its owner.
    void AddElement(std::unique_ptr<SElem> element, bool newLevel);
    // Inserts the element after the position (-1: at the front) and makes this document its
    // owner.
    void InsertElementAfter(int position, std::unique_ptr<SElem> element, bool newLevel);
    // Position of the element in the list, -1 when it is not there.
    int FindElement(const SElem* element) const;

    const ElementList& Elements() const { return m_elements; }

private:
    ElementList m_elements;
};

#pragma once
// What the program's windows ask of the application that keeps the open documents: the main
// window before it closes, on its clock and when memory runs low, a document window after a
// save. The application registers itself as the library loads; before that a silent one
// answers as a program without documents would: nothing to save or close, no job under way.

#include <chrono>
#include <optional>

class SDoc;

class ProgramDocuments {
public:
    virtual ~ProgramDocuments() = default;

    // What the registered provider gives, else the silent one.
    static ProgramDocuments& Get();
    // The provider is asked at each Get(), so that the application is made on first use; null
    // puts the silent one back.
    static void Register(ProgramDocuments& (*provider)());

    // After a save: the document's window and the main window take its new name, and its
    // file goes to the top of the recent-file list.
    virtual void OnDocumentSaved(SDoc&) {}
    // Asks each modified document whether to save it; false when the user cancelled.
    virtual bool SaveAllModified() { return true; }
    virtual void CloseAllDocuments() {}
    virtual void FreeUndoMemory() {}
    // Serialises the active document for the crash handler's rescue copy.
    virtual void AutosaveForRescue() {}
    // When the active document window started its job, or nothing without one.
    virtual std::optional<std::chrono::system_clock::time_point> ActiveJobStartTime() const
    {
        return std::nullopt;
    }
};

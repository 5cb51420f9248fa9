#pragma once
// The command strings of a cutter: job and move commands, resolutions, and the cutting,
// drawing and family commands, as plain texts that the sheet neither checks nor interprets.

#include "cutlink/RecordPage.h"

class CCommandeStd : public RecordPage {
public:
    CCommandeStd();
};

class CCommandeAutre : public RecordPage {
public:
    CCommandeAutre();
};

class CCommandeSpc : public RecordPage {
public:
    CCommandeSpc();
};

class CCommandeSheet : public RecordSheet {
public:
    CCommandeSheet();

    CCommandeStd& StdPage() { return std_; }
    CCommandeAutre& AutrePage() { return autre_; }
    CCommandeSpc& SpcPage() { return spc_; }

private:
    CCommandeStd std_;
    CCommandeAutre autre_;
    CCommandeSpc spc_;
};

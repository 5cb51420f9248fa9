// The save-as code and the reading state of the document reader, shared by every record.

#include "elements/RecordCodes.h"

int32_t SaveAsCode = 105;
bool OldRecordsLatch = false;
bool ReadRetryPass = false;

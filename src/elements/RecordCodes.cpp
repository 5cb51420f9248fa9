// The save-as code and the reading state of the document reader, shared by every record.

#include "elements/RecordCodes.h"

namespace {

RecordCodes& InForce()
{
    static RecordCodes codes;
    return codes;
}

} // namespace

const RecordCodes& CurrentRecordCodes()
{
    return InForce();
}

RecordCodes& EditRecordCodes()
{
    return InForce();
}

ScopedRecordCodes::ScopedRecordCodes() : saved_(InForce()) {}

ScopedRecordCodes::ScopedRecordCodes(int32_t saveAsCode) : saved_(InForce())
{
    InForce().SaveAsCode = saveAsCode;
}

ScopedRecordCodes::~ScopedRecordCodes()
{
    InForce() = saved_;
}

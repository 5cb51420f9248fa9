#pragma once
// The schema an element record is read with, for the element base and for the records that
// read their own fields before the base's part.

#include <cstdint>

namespace plat {
class Archive;
}

// Takes the schema the archive holds for the object being read into `schemaRead` and returns
// the schema to read with. When a part read earlier has already taken it, `schemaRead` keeps
// what that part resolved. Once a record of schema 0 has been met, every later record reads
// as schema 0 too; a record stored as 103 by an element last read as 104 stays 104 outside
// the retry pass, unless the file is being saved as 103.
int32_t TakeRecordSchema(plat::Archive& archive, int32_t& schemaRead);

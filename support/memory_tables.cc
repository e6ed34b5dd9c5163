#include "support/memory_tables.h"

namespace vrk::support {

MemoryList& MemoryListM() {
  thread_local MemoryList list;
  return list;
}

}  // namespace vrk::support

#include "support/memory_tables.h"

namespace vrk::support {

MemoryList& MemoryListM() {
  thread_local MemoryList list;
  return list;
}

std::vector<RecordImage>& MemoryListR() {
  thread_local std::vector<RecordImage> list;
  return list;
}

}  // namespace vrk::support

#pragma once
// A large buffer filled once from its start to its end (the records of a database being
// built) faults its memory in one page at a time, and on some machines every fault
// costs more than filling the page. Where the system offers transparent huge pages on
// request, such a buffer can ask for them: a few faults of 2 MiB instead of thousands
// of 4 KiB. Only a hint; where the system has none, nothing changes.
#include <cstddef>

namespace vel {

void AdviseLargePages(void* data, std::size_t size);

}  // namespace vel

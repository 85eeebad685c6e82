// What the storage (file_store.cpp) asks of the unit of work under way
// (unit_of_work.cpp). Internal to runtime/files.
#pragma once

#include <cstdint>
#include <memory>

namespace suite::files_detail {

class Connection;

// True while a unit is open.
bool UnitOpen();
// The status a write inside the unit is refused with: 0, or the status that
// spoiled the unit (busy, disk full, abandoned at an inner level ...).
int16_t UnitRefusal();
// Makes the connection's file part of the unit: its write transaction is begun at
// the first write and kept until the unit ends. A busy file spoils the unit.
int16_t JoinUnit(const std::shared_ptr<Connection>& connection);
// Marks the unit spoiled: its Commit writes nothing and answers `status`.
void SpoilUnit(int16_t status);

}  // namespace suite::files_detail

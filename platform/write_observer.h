#pragma once
// A seam for tests that stop a writer part-way, as a crash or a power cut
// would: the file writers report each step just before they take it. No
// observer is set in the programs, and then the report does nothing.
namespace fenq {

enum class WriteStep {
  Write,     // a write() of file data
  Link,      // giving a finished temporary file its name
  Rename,    // renaming a temporary file over its target
  Truncate,  // cutting a file rewritten in place to its new length
  Sync,      // an fsync() of a file rewritten in place
  Remove,    // removing a record that is no longer needed
};

using WriteObserver = void (*)(WriteStep step);

// Sets the observer (nullptr for none); returns the one before.
WriteObserver SetWriteObserver(WriteObserver observer);
// Called by the writers just before each step.
void ObserveWrite(WriteStep step);

}  // namespace fenq

#pragma once
// The door holds callers' secrets in its memory (passwords, phone numbers
// from the drop file): a crash must not leave them in a core file, on a
// host that allows core files.
namespace fenq {

// For the first lines of main(): no core file from this process. Its core
// file size limit goes to 0 (the kernel then writes none itself), and the
// process is made non-dumpable, since a core pattern that pipes the core to
// a program (systemd-coredump, apport) is not bound by that limit, while
// the kernel hands a non-dumpable process's core to nobody. Non-dumpable
// also keeps other processes of the same user from reading the door's
// memory (ptrace, /proc/<pid>/mem) and gives its /proc entries to root:
// nothing of the door or its tests needs those of a running door (the door
// reaches its own /proc/self/fd, which stays open to the process itself),
// and a program it starts (the sysop's shell) is dumpable again after its
// exec. The hard limit is left, so that shell may raise its own.
void ForbidCoreDumps();

}  // namespace fenq

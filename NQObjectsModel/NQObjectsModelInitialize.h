#pragma once

// Prepares the library: initialises the network layer, keeps large blocks
// of memory mapped on their own (NQKeepLargeBlocksMapped), registers its
// archivable classes with the coding registry, and its metadata readers,
// knowledge-base tables and element kinds with theirs. Safe to call more than
// once and from any thread. A host calls it once at start-up on its own
// thread, so that no process-wide state is first set up on a load's worker;
// the model manager calls it too when it is made, and a host that loads or
// unarchives model objects itself calls it first.
void NQObjectsModelInitialize();

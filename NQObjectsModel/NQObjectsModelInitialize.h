#pragma once

// Prepares the library: registers its archivable classes with the coding
// registry, and its metadata readers, knowledge-base tables and element kinds
// with theirs. Safe to call more than once and from any thread; the model
// manager calls it, and a host that loads or unarchives model objects itself
// calls it first.
void NQObjectsModelInitialize();

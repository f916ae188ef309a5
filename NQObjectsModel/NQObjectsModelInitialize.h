#pragma once

// Prepares the library: registers its archivable classes with the coding
// registry. Safe to call more than once and from any thread; the model
// manager calls it, and a host that unarchives model objects itself calls it
// first.
void NQObjectsModelInitialize();

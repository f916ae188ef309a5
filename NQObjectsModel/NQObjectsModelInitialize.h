#pragma once

// Prepares the library: registers its archivable classes with the coding
// registry and sets the network library up (NQURLLoader::initialize). A
// host calls it on its main thread at start, before it loads or unarchives
// a model (a cached model cannot be read back without it). Safe to call more
// than once and from any thread.
void NQObjectsModelInitialize();

#pragma once
// Wires the item library into the application frame before start-up: the reader of the item
// description pack and the item texts, and the registry class the frame creates.

/// Installs the item tables' reader and the registry factory.
void InstallItemLibrary();

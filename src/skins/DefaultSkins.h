#pragma once

// Registers the skin of every host kind of the shell with the skin registry (once).
void registerDefaultSkins();

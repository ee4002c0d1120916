#include "shell/addresses.h"

namespace {
const MakerAddresses g_none;
const MakerAddresses* g_addresses = &g_none;
}  // namespace

const MakerAddresses& Addresses() { return *g_addresses; }
void SetAddresses(const MakerAddresses* addresses) { g_addresses = addresses ? addresses : &g_none; }

#pragma once

#include <string>
#include <string_view>

namespace velkora::server {

/// The peer that the limits of one address count an address as. One client may hold a whole IPv6 prefix of 64 bits,
/// so its addresses count as one: the prefix, written as the address whose last 64 bits are zero. An IPv4 address in
/// IPv6 form counts as that IPv4 address; the loopback address counts as itself, and so does a link-local one, for the
/// hosts of one link share its prefix. Whatever is not an address stays as it is. Applied again, it changes nothing.
std::string AddressGroup(std::string_view aAddress);

} // namespace velkora::server

#pragma once

#include <string>
#include <string_view>

namespace velkora::server {

/// The peer that the limits of one address count an address as. One client may hold a whole IPv6 prefix of 64 bits,
/// so its addresses count as one: the prefix, written as the address whose last 64 bits are zero. An IPv4 address in
/// IPv6 form counts as that IPv4 address; the loopback address counts as itself, and so does a link-local one, for the
/// hosts of one link share its prefix. Whatever is not an address stays as it is. Applied again, it changes nothing.
std::string AddressGroup(std::string_view aAddress);

/// The network that an address, or its group, belongs to, where one client may hold many groups: an IPv6 prefix of 48
/// bits, as a site is given, or an IPv4 prefix of 24 bits, each written as its first address. The loopback and
/// link-local addresses of IPv6 count as themselves, as in their group. Whatever is not an address stays as it is.
std::string AddressNetwork(std::string_view aAddress);

} // namespace velkora::server

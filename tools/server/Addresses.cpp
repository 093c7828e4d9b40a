/*
 * Reduces the text of an address to the text of a wider range, so that addresses of one client
 * compare equal as strings. AddressNetwork starts from the result of AddressGroup, which has
 * already turned mapped IPv4 into plain IPv4, and cuts it further. Both parse with an error code,
 * so text that does not parse is handed back and nothing is thrown for it.
 */
#include "server/Addresses.h"

#include <boost/asio/ip/address.hpp>

namespace velkora::server {

std::string AddressGroup(std::string_view aAddress)
{
    namespace ip = boost::asio::ip;
    boost::system::error_code lError;
    const ip::address lAddress = ip::make_address(std::string(aAddress), lError);
    // A plain IPv4 address leaves here too, just as it was written.
    if (lError || !lAddress.is_v6())
        return std::string(aAddress);
    const ip::address_v6 lV6 = lAddress.to_v6();
    if (lV6.is_v4_mapped())
        return ip::make_address_v4(ip::v4_mapped, lV6).to_string();
    // The hosts of a link share one prefix there, each choosing the rest of its address.
    if (lV6.is_loopback() || lV6.is_link_local())
        return lV6.to_string();
    ip::address_v6::bytes_type lPrefix = lV6.to_bytes();
    // Bytes 0 to 7 stay, the 64 bits of the prefix.
    std::fill(lPrefix.begin() + 8, lPrefix.end(), 0);
    return ip::address_v6(lPrefix, lV6.scope_id()).to_string();
}

std::string AddressNetwork(std::string_view aAddress)
{
    namespace ip = boost::asio::ip;
    const std::string lGroup = AddressGroup(aAddress);
    boost::system::error_code lError;
    const ip::address lAddress = ip::make_address(lGroup, lError);
    if (lError)
        return lGroup;
    if (lAddress.is_v4()) {
        ip::address_v4::bytes_type lPrefix = lAddress.to_v4().to_bytes();
        lPrefix[3] = 0;
        return ip::address_v4(lPrefix).to_string();
    }
    const ip::address_v6 lV6 = lAddress.to_v6();
    if (lV6.is_loopback() || lV6.is_link_local())
        return lGroup;
    ip::address_v6::bytes_type lPrefix = lV6.to_bytes();
    // Six of the 16 bytes stay: 6 * 8 = 48 bits.
    std::fill(lPrefix.begin() + 6, lPrefix.end(), 0);
    return ip::address_v6(lPrefix).to_string();
}

} // namespace velkora::server

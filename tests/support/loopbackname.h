#pragma once

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace VestoTest {

// Whether the name "localhost" leads to 127.0.0.1 first, as the PBX link
// dials only the first address. A bare build root may have no /etc/hosts.
inline bool localhostIsLoopback()
{
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (::getaddrinfo("localhost", "7778", &hints, &found) != 0 || !found)
        return false;
    bool loopback = false;
    if (found->ai_family == AF_INET) {
        const auto *in = reinterpret_cast<const sockaddr_in *>(found->ai_addr);
        loopback = ntohl(in->sin_addr.s_addr) == INADDR_LOOPBACK;
    }
    ::freeaddrinfo(found);
    return loopback;
}

} // namespace VestoTest

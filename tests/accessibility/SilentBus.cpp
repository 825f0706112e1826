/*
 * Binds a Unix socket and listens on it without ever calling accept: the kernel completes a
 * client's connect from the backlog, so the client is connected but waits in vain for a reply.
 */
#include "SilentBus.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

SilentBus::SilentBus()
{
    m_folder.createDirectory();
    const auto path = m_folder.getChildFile ("bus").getFullPathName();
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    path.copyToUTF8 (address.sun_path, sizeof (address.sun_path));
    m_socket = ::socket (AF_UNIX, SOCK_STREAM, 0);

    if (::bind (m_socket, reinterpret_cast<sockaddr*> (&address), sizeof (address)) == 0)
        ::listen (m_socket, 8);

    m_address = "unix:path=" + path;
}

SilentBus::~SilentBus()
{
    ::close (m_socket);
    m_folder.deleteRecursively();
}

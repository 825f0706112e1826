/*
 * Speaks D-Bus over a non-blocking Unix socket: the constructor connects, authenticates and says
 * Hello, and a later call writes one message, then reads until its reply arrives. Writer builds
 * the message in a growing buffer and patches the lengths in afterwards; Reader decodes the reply
 * and checks its bounds. Socket traffic goes through send and receive, which both wait in
 * waitUntilReady against the single deadline set at construction, so the handshake and later calls
 * use up the same time. If a handshake step fails, the socket is closed and call returns void from
 * then on.
 */
#include "BusConnection.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace Tarvel
{
namespace
{
using Bytes = std::vector<juce::uint8>;

// The answers asked for are a few bytes; anything larger is not one of them.
constexpr juce::uint32 maxPartSize = 64 * 1024;

enum MessageType : juce::uint8 { methodCall = 1, methodReturn = 2, errorReply = 3 };
enum HeaderField : juce::uint8 { pathField = 1, interfaceField = 2, memberField = 3, replySerialField = 5,
                                 destinationField = 6, signatureField = 8 };

// Rounds the offset up to the next multiple of the boundary: 13 becomes 16 for a boundary of 8,
// and 16 stays 16.
size_t aligned (size_t offset, size_t boundary)
{
    return (offset + boundary - 1) / boundary * boundary;
}

/** Writes a little-endian message; alignment counts from the message's first byte. */
class Writer
{
public:
    void align (size_t boundary) { m_bytes.resize (aligned (m_bytes.size(), boundary), 0); }
    void byte (juce::uint8 value) { m_bytes.push_back (value); }

    // Pads to a multiple of 4 before writing, as the protocol aligns a number to its own size.
    void uint32 (juce::uint32 value)
    {
        align (4);
        m_bytes.resize (m_bytes.size() + 4);
        setUint32At (m_bytes.size() - 4, value);
    }

    void setUint32At (size_t offset, juce::uint32 value)
    {
        for (size_t i = 0; i < 4; ++i)
            m_bytes[offset + i] = (juce::uint8) (value >> (8 * i));
    }

    // The length written leaves out the closing NUL, which is nevertheless sent: "Hello" takes 4
    // bytes for the number 5, then 6 bytes of text.
    void string (const char* text)
    {
        const auto length = std::strlen (text);
        uint32 ((juce::uint32) length);
        m_bytes.insert (m_bytes.end(), text, text + length + 1);
    }

    // Unlike a string, a signature has a one-byte length and therefore needs no padding.
    void signature (const char* text)
    {
        const auto length = std::strlen (text);
        byte ((juce::uint8) length);
        m_bytes.insert (m_bytes.end(), text, text + length + 1);
    }

    // A header field is a structure, so it starts on a multiple of 8: its code, then a variant
    // made of a type signature and the value. The value must be written in the form its type
    // names, hence the separate case for 'g'.
    void field (HeaderField code, const char* type, const char* value)
    {
        align (8);
        byte (code);
        signature (type);

        if (type[0] == 'g')
            signature (value);
        else
            string (value);
    }

    Bytes& bytes() noexcept { return m_bytes; }

private:
    Bytes m_bytes;
};

/** Reads a message of either byte order, refusing anything that runs past its end. */
class Reader
{
public:
    Reader (const Bytes& bytes, bool littleEndian, size_t position)
        : m_bytes (bytes), m_littleEndian (littleEndian), m_position (position)
    {
    }

    size_t position() const noexcept { return m_position; }

    bool align (size_t boundary)
    {
        m_position = aligned (m_position, boundary);
        return m_position <= m_bytes.size();
    }

    bool byte (juce::uint8& value)
    {
        if (m_position + 1 > m_bytes.size())
            return false;

        value = m_bytes[m_position++];
        return true;
    }

    bool uint32 (juce::uint32& value)
    {
        if (! align (4) || m_position + 4 > m_bytes.size())
            return false;

        value = 0;
        // The first byte is the lowest in a little-endian message and the highest in a big-endian
        // one, so the shifts run 0, 8, 16, 24 or 24, 16, 8, 0.
        for (size_t i = 0; i < 4; ++i)
            value |= (juce::uint32) m_bytes[m_position + i] << (8 * (m_littleEndian ? i : 3 - i));

        m_position += 4;
        return true;
    }

    /** A value of a basic type, or a variant holding one. */
    bool value (juce::juce_wchar type, juce::var& result)
    {
        juce::uint32 number = 0;
        juce::String text;

        if (type == 'b' || type == 'u')
        {
            if (! uint32 (number))
                return false;

            // An unsigned number goes into 64 bits, since the upper half of its range would turn
            // negative in a 32-bit int.
            result = type == 'b' ? juce::var (number != 0) : juce::var ((juce::int64) number);
            return true;
        }

        if (type == 's' || type == 'o' || type == 'g')
        {
            if (! (type == 'g' ? signature (text) : string (text)))
                return false;

            result = text;
            return true;
        }

        // A variant carries its own signature, and just a single type code is accepted. Nested
        // variants recurse, but each level consumes at least three bytes, so the message's end
        // bounds the depth.
        return type == 'v' && signature (text) && text.length() == 1 && value (text[0], result);
    }

private:
    bool text (size_t length, juce::String& result)
    {
        // The extra byte is the closing NUL, which must lie inside the message and really be zero.
        if (m_position + length + 1 > m_bytes.size() || m_bytes[m_position + length] != 0)
            return false;

        result = juce::String::fromUTF8 (reinterpret_cast<const char*> (m_bytes.data() + m_position), (int) length);
        m_position += length + 1;
        return true;
    }

    bool string (juce::String& result)
    {
        juce::uint32 length = 0;
        return uint32 (length) && text (length, result);
    }

    bool signature (juce::String& result)
    {
        juce::uint8 length = 0;
        return byte (length) && text (length, result);
    }

    const Bytes& m_bytes;
    const bool m_littleEndian;
    size_t m_position;
};
} // namespace

//==============================================================================
BusConnection::BusConnection (const juce::String& address, juce::uint32 deadline)
    : m_deadline (deadline)
{
    // The order is fixed: a bus takes no messages before authentication, and expects Hello as the
    // first one. It answers with the connection's unique name, so a reply that is not a string
    // means failure.
    if (connectToAny (address) && authenticate()
        && call ("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "Hello").isString())
        return;

    if (m_socket >= 0)
        ::close (m_socket);

    m_socket = -1;
}

BusConnection::~BusConnection()
{
    if (m_socket >= 0)
        ::close (m_socket);
}

bool BusConnection::connectToAny (const juce::String& address)
{
    // "unix:path=/run/user/1000/bus;unix:abstract=/tmp/dbus-x,guid=…": the first that connects.
    for (const auto& entry : juce::StringArray::fromTokens (address, ";", ""))
    {
        if (! entry.startsWith ("unix:"))
            continue;

        for (const auto& pair : juce::StringArray::fromTokens (entry.fromFirstOccurrenceOf (":", false, false), ",", ""))
        {
            const auto key = pair.upToFirstOccurrenceOf ("=", false, false);
            const auto abstract = key == "abstract";

            if (key != "path" && ! abstract)
                continue;

            const auto path = juce::URL::removeEscapeChars (pair.fromFirstOccurrenceOf ("=", false, false));
            const auto* utf8 = path.toRawUTF8();
            const auto length = std::strlen (utf8);

            sockaddr_un socketAddress {};
            socketAddress.sun_family = AF_UNIX;

            // An abstract name starts with a NUL byte and has no terminator.
            const size_t offset = abstract ? 1 : 0;
            // Skips a name that does not fit in sun_path with its leading or closing NUL, as well
            // as an empty one.
            if (length == 0 || offset + length >= sizeof (socketAddress.sun_path))
                continue;

            std::memcpy (socketAddress.sun_path + offset, utf8, length);
            // The size tells the kernel where the name ends. "/run/user/1000/bus" has 18
            // characters and gives 2 + 18 + 1 = 21; the abstract "/tmp/dbus-x" has 11 and gives 2
            // + 1 + 11 = 14. Counting a terminator for an abstract name would make it a different
            // name.
            const auto size = (socklen_t) (offsetof (sockaddr_un, sun_path) + offset + length + (abstract ? 0 : 1));

            // Non-blocking, so that waiting happens only in poll, where the deadline applies. A
            // Unix socket's connect succeeds or fails at once and needs no wait of its own.
            m_socket = ::socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);

            if (m_socket >= 0 && ::connect (m_socket, reinterpret_cast<sockaddr*> (&socketAddress), size) == 0)
                return true;

            if (m_socket >= 0)
                ::close (m_socket);

            m_socket = -1;
        }
    }

    return false;
}

bool BusConnection::authenticate()
{
    // A NUL byte, then EXTERNAL authentication by the user id in hexadecimal ASCII.
    juce::String request ("AUTH EXTERNAL ");
    // Encodes each decimal digit's character code, not the number: user 1000 is sent as 31303030.
    for (auto digit : juce::String ((int) ::getuid()))
        request << juce::String::toHexString ((int) digit);

    Bytes hello (1, 0);
    for (auto c : request + "\r\n")
        hello.push_back ((juce::uint8) c);

    juce::String answer;

    if (! send (hello) || ! receiveLine (answer) || ! answer.startsWith ("OK "))
        return false;

    // The bus does not answer BEGIN; binary messages follow directly after it.
    const char* begin = "BEGIN\r\n";
    return send (Bytes (begin, begin + std::strlen (begin)));
}

juce::var BusConnection::call (const char* destination, const char* path, const char* interface, const char* member,
                               const juce::StringArray& arguments)
{
    if (! isOpen())
        return {};

    Writer writer;
    writer.byte ('l');
    writer.byte (methodCall);
    writer.byte (0);  // flags
    writer.byte (1);  // protocol version
    writer.uint32 (0);  // body length, filled in below
    // Incremented before use, so the first serial is 1: the protocol forbids 0, and receiveReply
    // relies on that too.
    writer.uint32 (++m_lastSerial);
    writer.uint32 (0);  // header fields' length, filled in below

    writer.field (pathField, "o", path);
    writer.field (interfaceField, "s", interface);
    writer.field (memberField, "s", member);
    writer.field (destinationField, "s", destination);

    if (! arguments.isEmpty())
        writer.field (signatureField, "g", juce::String::repeatedString ("s", arguments.size()).toRawUTF8());

    constexpr size_t fieldsStart = 16;
    // Must be set before the padding below, which the fields' length excludes. For Hello the
    // fields end at byte 125, so 109 is stored and the body starts at 128.
    writer.setUint32At (12, (juce::uint32) (writer.bytes().size() - fieldsStart));
    writer.align (8);

    const auto bodyStart = writer.bytes().size();
    for (const auto& argument : arguments)
        writer.string (argument.toRawUTF8());

    writer.setUint32At (4, (juce::uint32) (writer.bytes().size() - bodyStart));

    return send (writer.bytes()) ? receiveReply (m_lastSerial) : juce::var();
}

juce::var BusConnection::receiveReply (juce::uint32 serial)
{
    // Messages that are not the reply (the bus's NameAcquired signal, for one) are passed over.
    for (;;)
    {
        Bytes message (16);

        if (! receive (message.data(), message.size()) || (message[0] != 'l' && message[0] != 'B'))
            return {};

        // Fixed part: byte order, type, flags, version, body length, serial, fields' length.
        juce::uint32 bodyLength = 0, fieldsLength = 0;

        // Both lengths are checked before the buffer grows, so a corrupt header cannot ask for a
        // huge allocation.
        if (! Reader (message, message[0] == 'l', 4).uint32 (bodyLength)
            || ! Reader (message, message[0] == 'l', 12).uint32 (fieldsLength)
            || bodyLength > maxPartSize || fieldsLength > maxPartSize)
            return {};

        // Taken while the message still holds just its 16 fixed bytes. With 61 bytes of fields
        // they end at 77 and the body starts at 80.
        const auto fieldsEnd = message.size() + fieldsLength;
        const auto bodyStart = aligned (fieldsEnd, 8);
        message.resize (bodyStart + bodyLength);

        if (! receive (message.data() + 16, message.size() - 16))
            return {};

        Reader reader (message, message[0] == 'l', 16);
        juce::var replySerial, signature;

        while (reader.position() < fieldsEnd)
        {
            juce::uint8 code = 0;
            juce::var value;

            if (! reader.align (8) || ! reader.byte (code) || ! reader.value ('v', value))
                return {};

            if (code == replySerialField)
                replySerial = value;

            if (code == signatureField)
                signature = value;
        }

        const auto type = message[1];

        // A message without a reply serial leaves the var void, which converts to 0 and so matches
        // no call.
        if ((type != methodReturn && type != errorReply) || (juce::int64) replySerial != (juce::int64) serial)
            continue;

        juce::var result;
        Reader body (message, message[0] == 'l', bodyStart);

        // Only the first type code is read, so further arguments are ignored, and a container such
        // as an array yields void.
        if (type == errorReply || signature.toString().isEmpty() || ! body.value (signature.toString()[0], result))
            return {};

        return result;
    }
}

//==============================================================================
bool BusConnection::waitUntilReady (short events) const
{
    const auto now = juce::Time::getMillisecondCounter();

    if (now >= m_deadline)
        return false;

    // Waits only for the time left: with a deadline of 5000, a wait begun at 4700 lasts at most
    // 300 ms.
    pollfd descriptor { m_socket, events, 0 };
    return ::poll (&descriptor, 1, (int) (m_deadline - now)) == 1;
}

bool BusConnection::send (const Bytes& bytes)
{
    for (size_t sent = 0; sent < bytes.size();)
    {
        if (! waitUntilReady (POLLOUT))
            return false;

        // MSG_NOSIGNAL turns a closed peer into an error here; otherwise SIGPIPE could end the
        // whole process.
        const auto written = ::send (m_socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);

        if (written < 0 && errno != EAGAIN && errno != EINTR)
            return false;

        // An interrupted or premature attempt returns -1, which counts as no progress, and the
        // loop waits again.
        sent += (size_t) juce::jmax ((ssize_t) 0, written);
    }

    return true;
}

bool BusConnection::receive (juce::uint8* data, size_t size)
{
    for (size_t received = 0; received < size;)
    {
        if (! waitUntilReady (POLLIN))
            return false;

        const auto read = ::recv (m_socket, data + received, size - received, 0);

        // Zero bytes means that the peer has closed the stream, so the rest will never come.
        if (read == 0 || (read < 0 && errno != EAGAIN && errno != EINTR))
            return false;

        received += (size_t) juce::jmax ((ssize_t) 0, read);
    }

    return true;
}

bool BusConnection::receiveLine (juce::String& line)
{
    // The authentication answer is one short line; a long one is not an answer.
    std::string text;

    while (text.size() < 512 && (text.size() < 2 || text.compare (text.size() - 2, 2, "\r\n") != 0))
    {
        // One byte at a time, so that nothing after the line's end is taken from the stream.
        juce::uint8 c = 0;

        if (! receive (&c, 1))
            return false;

        text.push_back ((char) c);
    }

    line = juce::String (text).trimEnd();
    return text.size() < 512;
}

} // namespace Tarvel

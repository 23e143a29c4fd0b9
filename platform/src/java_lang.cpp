/*
 * Implements the root of the Java object model in C++: a handle such as String or Integer points
 * at a body, and the body carries the data and the virtual behaviour behind toString, equals and
 * hashCode. A handle method first calls requireNonNull, which turns an empty handle into a
 * NullPointerException, and then works on the body. Text is held as UTF-16 and crosses to native
 * code as UTF-8 through the two converters here. The throw helpers build the Java exceptions, so a
 * failure travels as a C++ throw of a handle.
 */
#include "detail/bodies.h"
#include "java/lang/Integer.h"
#include "pelk/sim/Journal.h"
#include "xmog/xmog_java_byte_array.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace xmog_detail {

Body::~Body() = default;

const char* Body::javaClassName() const
{
    return "java.lang.Object";
}

std::u16string Body::toText() const
{
    // Object.toString: class name and identity hash in hexadecimal.
    char buffer[32];
    // The cast makes a negative hash print as plain hex digits. With the sign "@" and at most
    // eight digits the text fits the buffer easily.
    std::snprintf(buffer, sizeof buffer, "@%x", static_cast<unsigned>(hashBody()));
    return fromUtf8(std::string(javaClassName()) + buffer);
}

bool Body::equalsBody(const Body& other) const
{
    return this == &other;
}

// Identity hash that matches the identity test in equalsBody. A body that overrides one must
// override the other, because the hash set compares only elements whose hashes are equal.
int Body::hashBody() const
{
    const auto address = reinterpret_cast<std::uintptr_t>(this);
    return static_cast<int>(address ^ (address >> 32));
}

std::u16string fromUtf8(const std::string& text)
{
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The replacement character stands for a byte that cannot start a sequence, such as a
        // stray continuation byte. Since extra stays 0, just that one byte is consumed.
        char32_t cp = 0xFFFD;
        std::size_t extra = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c >> 4) == 0xE) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c >> 3) == 0x1E) {
            cp = c & 0x07;
            extra = 3;
        }
        // The index i + extra is the last byte the sequence needs. If it lies past the end, one
        // replacement character stands for all that is left: for the two bytes E2 82, 0 + 2 >= 2
        // holds and decoding stops.
        if (extra && i + extra >= text.size()) {
            out.push_back(0xFFFD);
            break;
        }
        bool ok = true;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc >> 6) != 0x2) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the
            // euro sign.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // After a bad continuation byte only the lead byte is skipped, so the byte that broke the
        // sequence is decoded anew: C3 41 gives the replacement character and then "A".
        if (!ok) {
            cp = 0xFFFD;
            extra = 0;
        }
        i += 1 + extra;
        // Code points above the 16-bit range become a surrogate pair: 0x1F600 leaves 0xF600, whose
        // upper bits give D83D and whose lower ten bits give DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string toUtf8(const std::u16string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        // Joins a high and a low surrogate: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        // The length test comes before the reads of the next unit, so a high surrogate at the end
        // counts as a lone one.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp < 0xE000) {
            // A lone surrogate has no valid UTF-8 form, so it is replaced, and such a text does
            // not survive a round trip.
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

java::lang::String makeString(const char* utf8)
{
    return java::lang::String::fromUtf8(utf8);
}

// Java's string hash over UTF-16 units: "Ab" gives 65 * 31 + 98 = 2113 and an empty text 0. The
// sum is unsigned because it must wrap around, which a signed int may not do in C++.
int javaHash(const std::u16string& text)
{
    std::uint32_t h = 0;
    for (char16_t c : text)
        h = 31 * h + c;
    return static_cast<int>(h);
}

bool StringBody::equalsBody(const Body& other) const
{
    // The cast yields null for a body of another type, so a string never equals a non-string.
    const auto* s = dynamic_cast<const StringBody*>(&other);
    return s && s->text == text;
}

std::u16string ThrowableBody::toText() const
{
    std::u16string out = fromUtf8(className);
    // A null message leaves the class name alone, while an empty one still adds the colon.
    if (message != xmog_null)
        out += u": " + message.toU16();
    return out;
}

void throwNullPointer(const char* what)
{
    throw java::lang::NullPointerException(makeString(what));
}

void throwIndexOutOfBounds(const std::string& what)
{
    throw java::lang::IndexOutOfBoundsException(java::lang::String::fromUtf8(what));
}

void throwIllegalArgument(const std::string& what)
{
    throw java::lang::IllegalArgumentException(java::lang::String::fromUtf8(what));
}

namespace {

class IntegerBody final : public Body
{
public:
    explicit IntegerBody(int v) : value(v) {}
    const char* javaClassName() const override { return "java.lang.Integer"; }
    std::u16string toText() const override { return fromUtf8(std::to_string(value)); }
    bool equalsBody(const Body& other) const override
    {
        const auto* i = dynamic_cast<const IntegerBody*>(&other);
        return i && i->value == value;
    }
    int hashBody() const override { return value; }
    const int value;
};

// Equality and hash stay those of Body, by identity, as for arrays in Java: two arrays with the
// same bytes are not equal.
class ByteArrayBody final : public Body
{
public:
    explicit ByteArrayBody(std::vector<signed char> b) : bytes(std::move(b)) {}
    const char* javaClassName() const override { return "[B"; }
    const std::vector<signed char> bytes;
};

} // namespace
} // namespace xmog_detail

using namespace xmog_detail;

namespace java::lang {

String Object::toString(xmog_localenv*, int) const
{
    requireNonNull("toString");
    // Counted after the null check, so a call on an empty handle throws without being counted.
    pelk::sim::Journal::countCall();
    return String(m_body->toText());
}

bool Object::equals(const Object& other, xmog_localenv*, int) const
{
    requireNonNull("equals");
    pelk::sim::Journal::countCall();
    // An empty other gives false rather than an exception. Two handles to one body are equal
    // without asking the body.
    return other.m_body && (m_body == other.m_body || m_body->equalsBody(*other.m_body));
}

int Object::hashCode(xmog_localenv*, int) const
{
    requireNonNull("hashCode");
    pelk::sim::Journal::countCall();
    return m_body->hashBody();
}

String Object::getClassName(xmog_localenv*, int) const
{
    requireNonNull("getClass");
    return String::fromUtf8(m_body->javaClassName());
}

void Object::requireNonNull(const char* operation) const
{
    if (!m_body)
        throwNullPointer(operation);
}

XMOG_PROXY_IMPL(String, StringBody)

String::String(const char16_t* data, int length)
    : Object(adopt, std::make_shared<StringBody>(length > 0 && data ? std::u16string(data, length) : std::u16string()))
{
}

String::String(std::u16string text) : Object(adopt, std::make_shared<StringBody>(std::move(text))) {}

String String::fromUtf8(const std::string& text)
{
    return String(xmog_detail::fromUtf8(text));
}

// Counts UTF-16 units, so a character stored as a surrogate pair counts as two.
int String::length(xmog_localenv*, int) const
{
    requireNonNull("length");
    return static_cast<int>(bodyAs<StringBody>()->text.size());
}

// The pointer leads into the body's own text, so the caller must keep a handle to this string for
// as long as it reads from it.
const char16_t* String::utf16() const
{
    requireNonNull("utf16");
    return bodyAs<StringBody>()->text.data();
}

std::u16string String::toU16() const
{
    requireNonNull("toU16");
    return bodyAs<StringBody>()->text;
}

std::string String::toUtf8() const
{
    requireNonNull("toUtf8");
    return xmog_detail::toUtf8(bodyAs<StringBody>()->text);
}

XMOG_PROXY_IMPL(Integer, IntegerBody)

Integer::Integer(int value) : Object(adopt, std::make_shared<IntegerBody>(value)) {}

int Integer::intValue(xmog_localenv*, int) const
{
    requireNonNull("intValue");
    return bodyAs<IntegerBody>()->value;
}

XMOG_PROXY_IMPL(Throwable, ThrowableBody)

Throwable::Throwable(const String& message, const Throwable& cause)
    : Object(adopt, std::make_shared<ThrowableBody>("java.lang.Throwable", message, cause))
{
}

// May return a null handle, as an exception can be made without a message.
String Throwable::getMessage(xmog_localenv*, int) const
{
    requireNonNull("getMessage");
    return bodyAs<ThrowableBody>()->message;
}

Throwable Throwable::getCause(xmog_localenv*, int) const
{
    requireNonNull("getCause");
    return bodyAs<ThrowableBody>()->cause;
}

XMOG_PROXY_IMPL(NullPointerException, NullPointerExceptionBody)

NullPointerException::NullPointerException(const String& message)
    : Throwable(adopt, std::make_shared<NullPointerExceptionBody>("java.lang.NullPointerException", message, Throwable()))
{
}

XMOG_PROXY_IMPL(IndexOutOfBoundsException, IndexOutOfBoundsExceptionBody)

IndexOutOfBoundsException::IndexOutOfBoundsException(const String& message)
    : Throwable(adopt,
                std::make_shared<IndexOutOfBoundsExceptionBody>("java.lang.IndexOutOfBoundsException", message, Throwable()))
{
}

XMOG_PROXY_IMPL(IllegalArgumentException, IllegalArgumentExceptionBody)

IllegalArgumentException::IllegalArgumentException(const String& message)
    : Throwable(adopt,
                std::make_shared<IllegalArgumentExceptionBody>("java.lang.IllegalArgumentException", message, Throwable()))
{
}

} // namespace java::lang

XMOG_PROXY_IMPL(xmog_java_byte_array, ByteArrayBody)

xmog_java_byte_array::xmog_java_byte_array(std::vector<signed char> bytes)
    : Object(adopt, std::make_shared<ByteArrayBody>(std::move(bytes)))
{
}

int xmog_java_byte_array::length(xmog_localenv*, int) const
{
    requireNonNull("length");
    return static_cast<int>(bodyAs<ByteArrayBody>()->bytes.size());
}

// The caller's buffer must have room for count bytes; its size cannot be checked here.
void xmog_java_byte_array::to_native(signed char* buffer, int start, int count) const
{
    requireNonNull("to_native");
    const auto& bytes = bodyAs<ByteArrayBody>()->bytes;
    // Negative values are ruled out first, so the casts keep the values and the sum is taken in
    // the wider type instead of int. Of 10 bytes, start 8 with count 3 gives 11 and throws; start
    // 10 with count 0 passes.
    if (start < 0 || count < 0 || static_cast<std::size_t>(start) + static_cast<std::size_t>(count) > bytes.size())
        throwIndexOutOfBounds("byte array range " + std::to_string(start) + "+" + std::to_string(count) + " of "
                              + std::to_string(bytes.size()));
    // An empty array may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (count > 0)
        std::memcpy(buffer, bytes.data() + start, static_cast<std::size_t>(count));
}

#pragma once

#include <QByteArray>

namespace Crypto {

class BlockMode
{
public:
    enum Kind { CbcKind = 1, EcbKind = 2 };

    explicit BlockMode(int kind) : m_kind(kind) {}
    virtual ~BlockMode() = default;
    // A new copy owned by the caller.
    virtual BlockMode *copy() const = 0;

    int kind() const { return m_kind; }

private:
    int m_kind;
};

class CBC : public BlockMode
{
public:
    explicit CBC(const QByteArray &iv) : BlockMode(CbcKind), m_iv(iv) {}
    BlockMode *copy() const override { return new CBC(*this); }

    QByteArray iv() const { return m_iv; }

private:
    QByteArray m_iv;
};

// Kept for completeness of the toolkit: AES has no ECB implementation.
class ECB : public BlockMode
{
public:
    ECB() : BlockMode(EcbKind) {}
    BlockMode *copy() const override { return new ECB(*this); }
};

} // namespace Crypto

#pragma once

// The local PBX's directory: its users and the outside numbers with scripted
// behaviour, kept as a JSON file in the data folder ("directory.json"). The
// file is written with the ready-made users at first start and read again
// whenever it changed, so users are added or edited without rebuilding.

#include <QDateTime>
#include <QString>

#include <string>
#include <vector>

struct DirectoryUser
{
    std::string userId;
    std::string userName;
    std::string password;
    std::string firstName;
    std::string lastName;
    std::string extension;
    std::string department;
    std::string email;
    std::string cellPhone;
    std::string homePhone;
    // Login asks for a one-time code (the code is `oneTimeCode`).
    bool multiFactor = false;
    std::string oneTimeCode;
    // Login succeeds with "password must be changed" until it is changed.
    bool mustChangePassword = false;
    // Call-centre agent in `agentGroups`.
    bool agent = false;
    std::vector<std::string> agentGroups;

    std::string displayName() const { return firstName + (lastName.empty() ? "" : " " + lastName); }
};

struct OutsideNumber
{
    enum Behaviour { Answers, Busy, NoAnswer };
    std::string number;
    std::string name;
    Behaviour behaviour = Answers;
    int answerAfterMs = 2000;  // Answers
    int hangUpAfterMs = 0;     // Answers; 0: stays until cleared
    int ringForMs = 20000;     // NoAnswer
};

class Directory
{
public:
    // The ready-made directory written at first start.
    static Directory defaults();

    // False (with `error`) when the file cannot be read or is not a directory.
    bool load(const QString &path, QString *error);
    // Written whole (owner-only permissions: it holds the passwords).
    bool save(const QString &path, QString *error) const;
    // Reads the file again when it changed since the last load; keeps the
    // current directory when the new text is broken. True when reloaded.
    bool reloadIfChanged(const QString &path, QString *error);

    const DirectoryUser *userByName(const std::string &userName) const;
    const DirectoryUser *userById(const std::string &userId) const;
    const DirectoryUser *userByExtension(const std::string &extension) const;
    const OutsideNumber *outsideNumber(const std::string &number) const;
    DirectoryUser *mutableUserById(const std::string &userId);

    const std::vector<DirectoryUser> &users() const { return m_users; }
    const std::vector<OutsideNumber> &outsideNumbers() const { return m_outside; }

    static const char *behaviourName(OutsideNumber::Behaviour behaviour);

private:
    std::vector<DirectoryUser> m_users;
    std::vector<OutsideNumber> m_outside;
    // Modification time and size of the file as last read: an edit within
    // the file system's time resolution still changes one of them, mostly.
    QDateTime m_loadedModified;
    qint64 m_loadedSize = -1;
};

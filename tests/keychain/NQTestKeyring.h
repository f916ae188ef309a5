#pragma once

#include "NQFoundation/files/NQTemporaryFolder.h"

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace nqtest {

// A desktop keychain of the tests' own: a private session bus (dbus-daemon)
// and a GNOME Keyring daemon on it whose login keyring is unlocked with a test
// password, both with their home and XDG folders in a fresh temporary folder,
// so that the user's own keyring is never touched. One per test process,
// started on first use; from then on DBUS_SESSION_BUS_ADDRESS names its bus,
// so every desktop-keychain store of the process reaches it. The daemons end
// with the process (also when it crashes), and the folder goes with them.
class NQTestKeyring {
public:
    // Fails the current test and answers none when the daemons do not start.
    static NQTestKeyring* shared();

    const std::string& busAddress() const { return _busAddress; }
    // The folder holding the daemons' home, XDG folders and keyring files.
    const std::filesystem::path& home() const { return _folder.path(); }

    // A keychain service name of the running test's own, so that tests
    // sharing the keyring never meet each other's items.
    static std::string serviceForCurrentTest(std::string_view suffix = {});

    ~NQTestKeyring();
    NQTestKeyring(const NQTestKeyring&) = delete;
    NQTestKeyring& operator=(const NQTestKeyring&) = delete;

private:
    explicit NQTestKeyring(NQTemporaryFolder folder) : _folder(std::move(folder)) {}
    bool startDaemons();
    bool secretServiceIsOwned() const;

    NQTemporaryFolder _folder;
    std::string _busAddress;
    pid_t _busPid = -1;
    pid_t _keyringPid = -1;
};

} // namespace nqtest

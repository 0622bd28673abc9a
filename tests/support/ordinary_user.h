#pragma once

// Runs what follows as an ordinary user (nobody), not root, for as long as
// it is alive: the effective user and group of the whole process, and its
// supplementary groups, are switched, and switched back when it goes. Only
// a process run by root can switch; elsewhere available() is false and the
// test skips that case. What the user reads or writes must let everyone in
// (a folder made by root in a temporary folder is its own alone).
#include <grp.h>
#include <sys/types.h>
#include <unistd.h>

#include <vector>

class OrdinaryUser {
public:
    static constexpr uid_t kUser = 65534;   // nobody
    static constexpr gid_t kGroup = 65534;  // nogroup

    OrdinaryUser() {
        if (::geteuid() != 0) return;
        group_ = ::getegid();
        const int count = ::getgroups(0, nullptr);
        if (count < 0) return;
        groups_.resize(size_t(count));
        if (::getgroups(count, groups_.data()) != count) return;
        // Root's own groups go too: a user still in group root would open
        // what root's group may open, which the operator's account cannot.
        if (::setgroups(1, &kGroup) != 0) return;
        // The groups first: once the user is no longer root, it may not.
        if (::setegid(kGroup) != 0) {
            (void)::setgroups(groups_.size(), groups_.data());
            return;
        }
        if (::seteuid(kUser) != 0) {
            (void)::setegid(group_);
            (void)::setgroups(groups_.size(), groups_.data());
            return;
        }
        switched_ = true;
    }
    ~OrdinaryUser() {
        if (!switched_) return;
        (void)::seteuid(0);
        (void)::setegid(group_);
        (void)::setgroups(groups_.size(), groups_.data());
    }
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

    bool available() const { return switched_; }

private:
    bool switched_ = false;
    gid_t group_ = 0;
    std::vector<gid_t> groups_;
};

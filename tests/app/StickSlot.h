#pragma once

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QThread>

#include <memory>
#include <string>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/time.h>

#include "files/SavedFileFixture.h"

namespace app_test {

// One USB slot that takes sticks in turn: one loop device, which the system gives every stick
// put in, mounted on one folder. A stick is an image file: putting it in copies the image onto the
// device and mounts it there, taking it out unmounts it and copies the device back into the
// image, so that the stick keeps what was written on it. An ext4 or XFS stick is mounted by the
// kernel; a FAT one by fusefat, as a FUSE file system over the same device.
class StickSlot {
public:
    enum class Format { kExt4, kFat, kXfs };

    // XFS is made no smaller; the others are made half as large, to copy less.
    static constexpr qint64 kSlotBytes = 16 * 1024 * 1024;
    static qint64 StickBytes(Format format) {
        return format == Format::kXfs ? kSlotBytes : kSlotBytes / 2;
    }

    // The slot's device keeps what it holds between sticks in the backing file.
    StickSlot(const QString& mountPoint, const QString& backing)
        : mountPoint_(mountPoint), backing_(backing) {
        QFile file(backing_);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(kSlotBytes)) {
            return;
        }
        file.close();
        QProcess losetup;
        losetup.start(QStringLiteral("losetup"),
                      {QStringLiteral("--find"), QStringLiteral("--show"), backing_});
        if (losetup.waitForFinished(-1) && losetup.exitStatus() == QProcess::NormalExit &&
            losetup.exitCode() == 0) {
            device_ = QString::fromLocal8Bit(losetup.readAllStandardOutput()).trimmed();
        }
    }
    ~StickSlot() {
        TakeOut();
        if (!device_.isEmpty()) {
            EXPECT_TRUE(files_test::RunQuietly(QStringLiteral("losetup"),
                                               {QStringLiteral("--detach"), device_}));
        }
    }
    StickSlot(const StickSlot&) = delete;
    StickSlot& operator=(const StickSlot&) = delete;

    bool Usable() const { return !device_.isEmpty(); }

    // A blank stick of the format; false where the system cannot make one.
    static bool MakeStick(Format format, const QString& image) {
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(StickBytes(format))) {
            return false;
        }
        file.close();
        switch (format) {
            case Format::kExt4:
                return files_test::RunQuietly(Tool(QStringLiteral("mkfs.ext4")),
                                              {QStringLiteral("-q"), QStringLiteral("-F"), image});
            case Format::kFat:
                return files_test::RunQuietly(Tool(QStringLiteral("mkfs.vfat")), {image});
            case Format::kXfs:
                return MakeSmallXfs(image);
        }
        return false;
    }

    // Puts the stick in and mounts it; false where it could not be mounted.
    bool PutIn(const QString& image, Format format) {
        if (!Usable() || !stick_.isEmpty() || !Copy(image, device_, image)) {
            return false;
        }
        bool mounted = false;
        if (format == Format::kFat) {
            mounted = MountFat();
        } else {
            mounted = ::mount(files_test::NativePath(device_).constData(),
                              files_test::NativePath(mountPoint_).constData(),
                              format == Format::kXfs ? "xfs" : "ext4", 0, nullptr) == 0;
        }
        if (mounted) {
            stick_ = image;
        }
        return mounted;
    }

    // Takes the stick out, whatever was written on it kept in its image.
    bool TakeOut() {
        if (stick_.isEmpty()) {
            return true;
        }
        const bool unmounted = ::umount2(files_test::NativePath(mountPoint_).constData(), 0) == 0;
        EXPECT_TRUE(unmounted) << "unmounting " << mountPoint_.toStdString();
        if (fuse_) {
            EXPECT_TRUE(fuse_->waitForFinished(-1));
            fuse_.reset();
        }
        const bool copied = unmounted && Copy(device_, stick_, stick_);
        stick_.clear();
        return copied;
    }

    // Gives the file a modification time so many seconds after the epoch, as a stick's file
    // saved at that moment has.
    static bool SetModified(const QString& path, qint64 seconds) {
        const auto moment = static_cast<time_t>(seconds);
        const struct timeval times[2] = {{moment, 0}, {moment, 0}};
        return ::utimes(files_test::NativePath(path).constData(), times) == 0;
    }

private:
    // Found in the system's own folders too, which a user's PATH may leave out.
    static QString Tool(const QString& name) {
        const QString found = QStandardPaths::findExecutable(name);
        return found.isEmpty() ? QStandardPaths::findExecutable(
                                     name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
                               : found;
    }

    // mkfs.xfs makes a file system smaller than 300 MB only for the file system's own tests.
    static bool MakeSmallXfs(const QString& image) {
        const QString program = Tool(QStringLiteral("mkfs.xfs"));
        if (program.isEmpty()) {
            return false;
        }
        QProcess mkfs;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"TEST_DIR", "TEST_DEV", "QA_CHECK_FS"}) {
            environment.insert(QString::fromLatin1(name), QStringLiteral("1"));
        }
        mkfs.setProcessEnvironment(environment);
        mkfs.setStandardOutputFile(QProcess::nullDevice());
        mkfs.setStandardErrorFile(QProcess::nullDevice());
        mkfs.start(program, {QStringLiteral("-q"), QStringLiteral("-f"), image});
        return mkfs.waitForFinished(-1) && mkfs.exitStatus() == QProcess::NormalExit &&
               mkfs.exitCode() == 0;
    }

    // The stick's image onto the slot's device, or as much of the device as the image holds back
    // into the image: so many bytes as the image has.
    static bool Copy(const QString& from, const QString& to, const QString& image) {
        QFile source(from);
        QFile target(to);
        if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::ReadWrite)) {
            return false;
        }
        const qint64 size = QFileInfo(image).size();
        const QByteArray bytes = source.read(size);
        return size > 0 && bytes.size() == size && target.write(bytes) == bytes.size() &&
               target.flush() && ::fsync(target.handle()) == 0;
    }

    // fusefat in the foreground, over the slot's device as a block device of its own, so that
    // the mount point shows the device's number as for the kernel's own file systems; the mount
    // is waited for until the mount point shows it.
    bool MountFat() {
        struct stat device {};
        if (::stat(files_test::NativePath(device_).constData(), &device) != 0) {
            return false;
        }
        fuse_ = std::make_unique<QProcess>();
        fuse_->setStandardOutputFile(QProcess::nullDevice());
        fuse_->setStandardErrorFile(QProcess::nullDevice());
        fuse_->start(Tool(QStringLiteral("fusefat")),
                     {QStringLiteral("-f"), QStringLiteral("-o"),
                      QStringLiteral("rw+,blkdev,fsname=") + device_, device_, mountPoint_});
        const QDeadlineTimer deadline(kMountWaitMs);
        while (!deadline.hasExpired() && fuse_->state() != QProcess::NotRunning) {
            struct stat shown {};
            if (::stat(files_test::NativePath(mountPoint_).constData(), &shown) == 0 &&
                shown.st_dev == device.st_rdev) {
                return true;
            }
            QThread::msleep(kMountPollMs);
        }
        fuse_->kill();
        fuse_->waitForFinished(-1);
        fuse_.reset();
        return false;
    }

    static constexpr int kMountWaitMs = 20000;
    static constexpr int kMountPollMs = 10;

    QString mountPoint_;
    QString backing_;
    QString device_;
    QString stick_;
    std::unique_ptr<QProcess> fuse_;
};

// A slot on a folder of its own, and two blank sticks of one format for it: ours, which the file
// comes from, and theirs, which is put in its place; all in the folder. None is put in yet.
struct SlotWithTwoSticks {
    SlotWithTwoSticks(const QString& sticksFolder, StickSlot::Format stickFormat)
        : format(stickFormat),
          folder(sticksFolder),
          mountPoint(QDir(folder).filePath(QStringLiteral("slot"))),
          ours(QDir(folder).filePath(QStringLiteral("ours.img"))),
          theirs(QDir(folder).filePath(QStringLiteral("theirs.img"))),
          slot(MadeFolder(mountPoint), QDir(folder).filePath(QStringLiteral("slot.img"))) {
        made = StickSlot::MakeStick(format, ours) && StickSlot::MakeStick(format, theirs);
    }

    // Why the slot cannot be used here; empty when it can.
    std::string Unavailable() const {
        if (!slot.Usable()) {
            return "no loop device could be set up";
        }
        return made ? std::string()
                    : "no stick image could be made (mkfs.ext4, mkfs.vfat, mkfs.xfs)";
    }

    static QString MadeFolder(const QString& path) {
        EXPECT_TRUE(QDir().mkpath(path)) << path.toStdString();
        return path;
    }

    const StickSlot::Format format;
    const QString folder;
    const QString mountPoint;
    const QString ours;
    const QString theirs;
    StickSlot slot;
    bool made = false;
};

}  // namespace app_test

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "AppTestSupport.h"
#include "core/Language.h"
#include "files/DataFile.h"
#include "files/DataFileNames.h"
#include "model/Memory.h"
#include "platform/ProcessObjects.h"
#include "support/PipeWriterGuard.h"
#include "support/ScriptedFileDialogPresenter.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "ui/CommandIds.h"

namespace {

// A socket bound to a name in the file system, there as long as the object lives.
class BoundSocket {
public:
    explicit BoundSocket(const QString& path) : handle_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        if (handle_ < 0 || static_cast<std::size_t>(name.size()) >= sizeof(address.sun_path)) {
            return;
        }
        std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
        bound_ = ::bind(handle_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    }
    ~BoundSocket() {
        if (handle_ >= 0) {
            ::close(handle_);
        }
    }
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;
    bool Bound() const { return bound_; }

private:
    int handle_;
    bool bound_ = false;
};

// What an open that failed shows: which file, that the open data stays, and why.
QString RefusalMessage(const QString& path, const QString& reason) {
    return CLanguage::Instance().GetUiText(10026209).replace(QStringLiteral("%s"), path) + "\n\n" +
           reason;
}

// What the system says of a folder where a file was named, in the language the program runs in:
// "Is a directory" in English (not "Not a directory", its reason for a file where a folder was
// named).
QString FolderReason() {
    return QString::fromLocal8Bit(std::system_category().message(EISDIR));
}

constexpr int kNamedPipeText = 10026211;
constexpr int kDeviceText = 10026212;
constexpr int kSocketText = 10026213;

class OpenSpecialFileTest : public testing::Test {
protected:
    void SetUp() override {
        frame_ = &app_test::StartFrame();
        CDataFileNames::Instance().SetDataFolder(Folder());
        // The data open when the refused file is chosen: changed, and saved under a name of its
        // own, so that nothing asks before the open.
        CMemory::Instance().Edit().main[kSomeDataByte] ^= 0x01;
        test_objects::FileDialogs().AnswerNext(Folder() + "site.dat");
        frame_->RouteCommand(cmd::kFileSaveAs);
        ASSERT_EQ(CDataFileNames::Instance().DataFileName(), QStringLiteral("site.dat"));
    }

    static QString Folder() { return test_objects::TemporaryFolder() + QLatin1Char('/'); }

    // File > Open of the path, as the user chooses it in the dialog.
    void Open(const QString& path) {
        test_objects::FileDialogs().AnswerNext(path);
        frame_->RouteCommand(cmd::kFileOpen);
    }

    static constexpr std::size_t kSomeDataByte = 0x2DB0;
    CMainFrame* frame_ = nullptr;
};

// A named pipe, a device and a socket, also behind a link, are refused with what they are, and the
// open returns at once; the data that was open stays, under its own name.
TEST_F(OpenSpecialFileTest, RefusesAPipeADeviceOrASocketWithoutWaiting) {
    const QString pipe = Folder() + "pipe.dat";
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(pipe, Folder() + "to-pipe.dat"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), Folder() + "null.dat"));
    const BoundSocket socket(Folder() + "socket.dat");
    ASSERT_TRUE(socket.Bound());

    struct Case {
        const char* what;
        QString path;
        int reason;
    };
    const std::vector<Case> cases{
        {"a named pipe", pipe, kNamedPipeText},
        {"a link to a named pipe", Folder() + "to-pipe.dat", kNamedPipeText},
        {"a device", QStringLiteral("/dev/null"), kDeviceText},
        {"a link to a device", Folder() + "null.dat", kDeviceText},
        {"a socket", Folder() + "socket.dat", kSocketText},
    };
    const auto image = CMemory::Instance().Edit().main;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = test_objects::Modal().Shown().size();
        {
            const PipeWriterGuard guard(pipe);
            Open(c.path);
            EXPECT_FALSE(guard.FoundAWaitingReader());
        }
        ASSERT_EQ(test_objects::Modal().Shown().size(), before + 1);
        EXPECT_EQ(test_objects::Modal().Shown().back().text.toStdString(),
                  RefusalMessage(c.path, CLanguage::Instance().GetUiText(c.reason)).toStdString());
        EXPECT_EQ(CMemory::Instance().Edit().main, image);
        EXPECT_EQ(CDataFileNames::Instance().DataFileName(), QStringLiteral("site.dat"));
        EXPECT_TRUE(frame_->windowTitle().endsWith(QStringLiteral(": site.dat ]")))
            << frame_->windowTitle().toStdString();
    }
}

// The file saved to became a folder meanwhile: File > Save names it as a folder, and the data
// stays unsaved under its name.
TEST_F(OpenSpecialFileTest, SaveNamesAFolderInTheFilesPlaceAsAFolder) {
    const QString path = Folder() + "site.dat";
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkdir(path));
    CMemory::Instance().Edit().main[kSomeDataByte] ^= 0x01;
    const std::size_t before = test_objects::Modal().Shown().size();
    frame_->RouteCommand(cmd::kFileSave);
    const QString notSaved =
        CLanguage::Instance().GetUiText(10026208).replace(QStringLiteral("%s"), path);
    ASSERT_GT(test_objects::Modal().Shown().size(), before);
    EXPECT_EQ(test_objects::Modal().Shown().back().text.toStdString(),
              (notSaved + "\n\n" + FolderReason()).toStdString());
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_TRUE(CDataFile::Instance().IsModified());
    EXPECT_EQ(CDataFileNames::Instance().DataFileName(), QStringLiteral("site.dat"));
}

// A "file=" argument naming what is not a file: the program starts with a new data set and says
// what the name belongs to, nothing else; it neither reads from it nor waits on it.
TEST(StartUpSpecialFileTest, NamesWhatIsInTheFilesPlaceAndStartsWithNewData) {
    const QString folder = test_objects::TemporaryFolder() + QLatin1Char('/');
    const QString pipe = folder + "pipe";
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkdir(folder + "site"));
    const auto startWith = [](const QStringList& words) {
        test_objects::Restart(QStringList{QStringLiteral("ztr5k")} + words);
        ProcessObjects::Current().Settings().WriteInt(CQPXApp::kMenuLaunchStartupKey, 0);
        return CQPXApp::Instance().InitInstance();
    };
    ASSERT_TRUE(startWith({}));
    const auto newData = CMemory::Instance().Edit().main;
    const QString newDataTitle = CQPXApp::Instance().MainFrame()->windowTitle();

    struct Case {
        const char* what;
        QString path;
        QString reason;
    };
    const std::vector<Case> cases{
        {"a device", QStringLiteral("/dev/null"), CLanguage::Instance().GetUiText(kDeviceText)},
        {"a named pipe without .dat", pipe, CLanguage::Instance().GetUiText(kNamedPipeText)},
        {"a folder", folder + "site", FolderReason()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PipeWriterGuard guard(pipe);
        ASSERT_TRUE(startWith({"file=" + c.path}));
        EXPECT_FALSE(guard.FoundAWaitingReader());
        std::vector<std::string> shown;
        for (const ShownMessageBox& box : test_objects::Modal().Shown()) {
            shown.push_back(box.text.toStdString());
        }
        EXPECT_EQ(shown, std::vector<std::string>{RefusalMessage(c.path, c.reason).toStdString()});
        EXPECT_EQ(CMemory::Instance().Edit().main, newData);
        EXPECT_FALSE(CDataFile::Instance().IsModified());
        EXPECT_EQ(CQPXApp::Instance().MainFrame()->windowTitle(), newDataTitle);
    }
}

}  // namespace

/*
 * Tests for the library of draw-generation template files. The library lists and reads .kvd
 * templates from shipped folders and a per-user folder, writes and deletes only in the user
 * folder, and selects one for a tournament. A user file shadows a shipped file of the same name.
 * The fixture writes two templates and a non-template file into a shipped folder and points the
 * user folder at a path that does not exist yet.
 */
#include "generation/GenerateTemplateLibrary.h"

#include "generation/GenerateTemplate.h"
#include "model/Error.h"
#include "model/Tournament.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mw {
namespace {

// A shipped folder with Default.kvd and Small.kvd, and the user's folder, not yet made.
class GenerateTemplateLibraryTest : public ::testing::Test {
protected:
    GenerateTemplateLibraryTest() {
        test::WriteFile(shipped_.Path() / "Default.kvd", "4:1,4,3,2\n8:1,8,5,4,3,6,7,2\n");
        test::WriteFile(shipped_.Path() / "Small.kvd", "4:1,4,3,2\n");
        test::WriteFile(shipped_.Path() / "notes.txt", "not a template");
    }

    test::TempFolder shipped_;
    test::TempFolder home_;
    const std::filesystem::path user_ = home_.Path() / "matchwright";
    // Declared after the folders and user_, so those are built before the library that takes them.
    GenerateTemplateLibrary library_{user_, {shipped_.Path()}};
};

TEST_F(GenerateTemplateLibraryTest, TheUsersTemplatesGoToTheirFolderAndShadowTheShippedOnes) {
    // notes.txt is not listed because only .kvd files count, and names come out sorted.
    EXPECT_EQ(library_.Names(), (std::vector<std::string>{"Default.kvd", "Small.kvd"}));
    library_.Write("Club.kvd", "4:1,4,3,2\n");
    library_.Write("Small.kvd", "4:1,3,4,2\n");
    EXPECT_EQ(library_.Names(), (std::vector<std::string>{"Club.kvd", "Default.kvd", "Small.kvd"}));
    // The user's copy of Small.kvd wins over the shipped one, and the shipped file is left
    // unchanged.
    EXPECT_EQ(library_.PathOf("Small.kvd"), user_ / "Small.kvd");
    EXPECT_EQ(library_.Read("Small.kvd"), "4:1,3,4,2\n");
    EXPECT_EQ(test::ReadFile(shipped_.Path() / "Small.kvd"), "4:1,4,3,2\n");

    // Deleting the user copy uncovers the shipped file again. A second delete throws because no
    // user copy is left to delete.
    library_.Delete("Small.kvd");
    EXPECT_EQ(library_.Read("Small.kvd"), "4:1,4,3,2\n");
    EXPECT_THROW(library_.Delete("Small.kvd"), Error);
    EXPECT_THROW(library_.Read("Gone.kvd"), Error);
}

TEST_F(GenerateTemplateLibraryTest, ANameIsAPlainTemplateFileOfTheFolder) {
    // Parent references, subfolders, absolute paths, other extensions, a bare extension and an
    // empty name are all refused, and PathOf gives an empty path for each.
    for (const std::string name :
         {"../Escape.kvd", "sub/Club.kvd", "/tmp/Club.kvd", "Club.txt", ".kvd", ""}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(library_.Write(name, "4:1,4,3,2\n"), Error);
        EXPECT_TRUE(library_.PathOf(name).empty());
    }
    // The ../ name must not have written anything beside the user folder.
    EXPECT_FALSE(std::filesystem::exists(home_.Path() / "Escape.kvd"));
}

TEST_F(GenerateTemplateLibraryTest, UsingATemplateStoresItsPathAndLoadsItOrSaysWhatIsWrong) {
    Tournament t;
    t.DrawGenerateTemplate = "Default.kvd";
    EXPECT_EQ(library_.Selected(t), "Default.kvd");
    // Use stores the full path of the file it found and loads that table into the tournament, and
    // Selected maps the path back to the bare name.
    library_.Use(t, "Small.kvd");
    EXPECT_EQ(t.DrawGenerateTemplate, (shipped_.Path() / "Small.kvd").string());
    EXPECT_EQ(LookUpTemplate(t, 4), (std::vector<int32_t>{1, 4, 3, 2}));
    EXPECT_EQ(library_.Selected(t), "Small.kvd");

    // An 8-slot list that lacks rank 8 makes Use throw the template validation error.
    library_.Write("Broken.kvd", "8:1,2,3,4,5,6,7\n");
    try {
        library_.Use(t, "Broken.kvd");
        ADD_FAILURE() << "a template missing a rank was used";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "There is a error in the template file.\r\n"
                  "The template for 8 players does not contain all rankings, 8 is missing");
    }
}

} // namespace
} // namespace mw

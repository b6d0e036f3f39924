# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The labels of the core's cases (docs/testing.md), by their names. ctest
# reads this right after the cases that gtest_discover_tests listed in
# fajl_core_cases. A case that a name below matches needs what the list
# says; every other case is quick. A new case that needs root, or that
# races saves or kills them, matches a name here, by its suite or its own.

# Acts as a second user beside root (uid 65534), sets a file's immutable
# or append-only flag, or mounts in a mount namespace of its own; each of
# these skips without root.
set(root_cases
    "(^|/)Attack\\.[^/]*/(a_link_swapped_in_|the_new_file_read_|the_named_new_file_read_)"
    "^SharedFolder\\."
    "(^|/)SourceLink\\."
    "(^|/)Rights\\."
    "^RealRace\\.ALinkSwappedInAndOutNeverReachesRootsFile$"
    "^RealRace\\.NobodyOpensANamedNewFileBeforeItsAclIsGiven$"
    "(^|/)FailingMidSave\\.[^/]*/(full_file_system[_a-z]*|a_full_inode_table)$"
    "^PosixReplaceTest\\.ABindMountedListFileIsWrittenInPlace$")
# Races and soaks: hundreds to thousands of saves at once in several
# processes, or large saves killed at random moments.
set(race_cases
    "^RealRace\\."
    "(^|/)KilledSave\\.")
list(JOIN root_cases "|" root)
list(JOIN race_cases "|" race)

# Without the test program gtest_discover_tests lists no case, only a test
# that says so; quick runs it too, and fails.
if(NOT fajl_core_cases)
    set_tests_properties(fajl_core_tests_NOT_BUILT PROPERTIES LABELS quick)
endif()
foreach(case IN LISTS fajl_core_cases)
    set(labels "")
    if(case MATCHES "${root}")
        list(APPEND labels root)
    endif()
    if(case MATCHES "${race}")
        list(APPEND labels race)
    endif()
    if(NOT labels)
        set(labels quick)
    endif()
    set_tests_properties("${case}" PROPERTIES LABELS "${labels}")
endforeach()

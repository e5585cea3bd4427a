# Minimises a target's corpus: the inputs directly in CORPUS and those in WORK (what fuzzing found) are
# merged with libFuzzer's -merge=1 into the smallest set that keeps their coverage, which then replaces
# the inputs directly in CORPUS. The regressions/ folder is neither read nor changed: every input that
# once failed stays, whatever coverage it adds.
# With KEEP_LEN, what fuzzing found is first cut to KEEP_LEN bytes and minimised, so that a target whose
# inputs run to tens of kilobytes keeps a corpus of a size a repository can carry; the corpus's own
# inputs are kept whole.
#   cmake -DFUZZER=... -DCORPUS=... -DWORK=... -DSCRATCH=... -DMAX_LEN=... [-DKEEP_LEN=...] -P MergeCorpus.cmake
foreach(variable FUZZER CORPUS WORK SCRATCH MAX_LEN)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "MergeCorpus.cmake needs -D${variable}=...")
    endif()
endforeach()

file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH}/seeds ${SCRATCH}/merged ${WORK})
# libFuzzer reads folders with their sub-folders, so the corpus's own inputs are copied out first.
file(GLOB inputs LIST_DIRECTORIES false ${CORPUS}/*)
file(COPY ${inputs} DESTINATION ${SCRATCH}/seeds)

set(found ${WORK})
if(KEEP_LEN)
    set(found ${SCRATCH}/short)
    file(MAKE_DIRECTORY ${found})
    execute_process(
        COMMAND ${FUZZER} -merge=1 -max_len=${KEEP_LEN} -timeout=10 -rss_limit_mb=2048 ${found} ${WORK}
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "The merge failed (${result}); the corpus is as it was")
    endif()
endif()
execute_process(
    COMMAND ${FUZZER} -merge=1 -max_len=${MAX_LEN} -timeout=10 -rss_limit_mb=2048
            ${SCRATCH}/merged ${SCRATCH}/seeds ${found}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "The merge failed (${result}); the corpus is as it was")
endif()

file(GLOB merged LIST_DIRECTORIES false ${SCRATCH}/merged/*)
list(LENGTH merged count)
if(count EQUAL 0)
    message(FATAL_ERROR "The merge kept no input; the corpus is as it was")
endif()
file(REMOVE ${inputs})
file(COPY ${merged} DESTINATION ${CORPUS})
message(STATUS "${CORPUS}: ${count} inputs")

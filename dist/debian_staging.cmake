# CPack runs this in the Debian package's staging folder, before it builds the package. Debian keeps games'
# executables in /usr/games (its policy, 11.11); the game finds ../share/recoil-road from there as from
# bin/. Like Debian's own packaging, it drops the compiler's .comment section from the stripped binaries,
# and it adds the package's lintian overrides.
set(staged ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
file(MAKE_DIRECTORY ${staged}/games)
foreach(program recoil-road recoil-road-meshexport)
    file(RENAME ${staged}/bin/${program} ${staged}/games/${program})
    execute_process(COMMAND ${CPACK_RR_OBJCOPY} --remove-section=.comment ${staged}/games/${program}
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(REMOVE_RECURSE ${staged}/bin)
configure_file(${CPACK_RR_LINTIAN_OVERRIDES} ${staged}/share/lintian/overrides/recoil-road COPYONLY)

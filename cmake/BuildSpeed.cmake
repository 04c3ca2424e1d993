# What keeps a clean build of the many QML modules and test executables short (CI builds
# everything twice on two cores).

# Every test executable links all the static QML plugins it needs; mold links them several
# times faster than the default linker.
find_program(ZELVAR_MOLD mold)
if(ZELVAR_MOLD)
    add_link_options(-fuse-ld=mold)
endif()

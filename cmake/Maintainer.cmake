# The package's maintainer as Debian's own tools take it from the environment: DEBEMAIL alone
# when it reads "Name <address>", else DEBFULLNAME <DEBEMAIL>. Empty when DEBEMAIL is not set.
function(scorvane_maintainer out)
    set(email "$ENV{DEBEMAIL}")
    set(name "$ENV{DEBFULLNAME}")
    if(email MATCHES "<.+@.+>")
        set(${out} "${email}" PARENT_SCOPE)
    elseif(email MATCHES "@" AND NOT name STREQUAL "")
        set(${out} "${name} <${email}>" PARENT_SCOPE)
    else()
        set(${out} "" PARENT_SCOPE)
    endif()
endfunction()

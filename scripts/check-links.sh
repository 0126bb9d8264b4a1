#!/usr/bin/env bash
# Every relative link of the project's Markdown files leads somewhere: the file (or folder) exists,
# and a #fragment names a heading of the Markdown file it points into (headings turned into
# anchors as the usual Markdown renderers do). Web addresses are not followed: no network.
# Usage: scripts/check-links.sh [FILE.md...]   (default: every tracked .md file)
set -euo pipefail
cd "$(dirname "$0")/.."
if (($#)); then
    files=("$@")
elif git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.md')
else
    mapfile -t files < <(find . -name '*.md' -not -path './build*' -not -path './.git/*' | sed 's|^\./||')
fi
# perl-base is part of every Debian system, so the check needs nothing installed.
exec perl -CSDA -e '
use strict;
use warnings;
my %anchors;    # file => { anchor => 1 }
sub read_lines {
    my ($file) = @_;
    open(my $fh, "<:encoding(UTF-8)", $file) or return;
    my @lines = <$fh>;
    close $fh;
    return @lines;
}
sub anchors_of {
    my ($file) = @_;
    return $anchors{$file} if $anchors{$file};
    my (%seen, %set, $fence);
    for my $line (read_lines($file)) {
        if ($line =~ /^\s*(```|~~~)/) { $fence = !$fence; next; }
        next if $fence or $line !~ /^#{1,6}\s+(.*?)\s*#*\s*$/;
        my $slug = lc $1;
        $slug =~ s/[^\w\- ]//g;    # punctuation goes; letters (accented too), digits, _ and - stay
        $slug =~ s/ /-/g;
        my $n = $seen{$slug}++;
        $set{$n ? "$slug-$n" : $slug} = 1;
    }
    return $anchors{$file} = \%set;
}
sub normalise {
    my @parts;
    for (split m{/}, shift) {
        next if $_ eq "" or $_ eq ".";
        if ($_ eq "..") { return undef unless @parts; pop @parts; next; }
        push @parts, $_;
    }
    return join("/", @parts);
}
my $bad = 0;
for my $file (@ARGV) {
    my $dir = $file =~ m{^(.*)/} ? $1 : ".";
    my ($fence, $number) = (0, 0);
    for my $line (read_lines($file)) {
        $number++;
        if ($line =~ /^\s*(```|~~~)/) { $fence = !$fence; next; }
        next if $fence;
        (my $text = $line) =~ s/`[^`]*`//g;    # code spans hold no links
        while ($text =~ /\]\(\s*<?([^)\s>]+)>?(?:\s+"[^"]*")?\s*\)/g) {
            my $link = $1;
            next if $link =~ m{^[a-z][a-z0-9+.-]*:}i;    # http:, https:, mailto: ...
            my ($path, $fragment) = split /#/, $link, 2;
            my $target = $path eq "" ? $file : normalise("$dir/$path");
            if (!defined $target or !-e $target) {
                print "$file:$number: $link: no such file\n";
                $bad++;
                next;
            }
            next unless defined $fragment and $fragment ne "";
            next unless $target =~ /\.md$/;
            if (!anchors_of($target)->{lc $fragment}) {
                print "$file:$number: $link: no heading #$fragment in $target\n";
                $bad++;
            }
        }
    }
}
print "links: ", ($bad ? "$bad broken" : "ok"), "\n";
exit($bad ? 1 : 0);
' "${files[@]}"

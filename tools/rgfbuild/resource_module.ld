/* A module of resources only: one .rsrc section, everything else discarded. */
SECTIONS
{
  . = __image_base__ + __section_alignment__;
  .rsrc BLOCK(__section_alignment__) : { *(.rsrc) *(SORT(.rsrc$*)) }
  /DISCARD/ : { *(*) }
}

/* The FreeType modules the page's status line needs: its font is TrueType,
 * drawn anti-aliased, and hinted by the auto-hinter as it has no hints of its
 * own. tools/build-libraries.sh builds the browser's FreeType with this list. */
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
